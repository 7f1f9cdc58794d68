/*
 * Runs the popup that shows how a raid fight or sweep ended, and the one that lists a killed
 * boss's rewards. After a fight, Open stores the figures and starts CoEndRaid, which reports them
 * and shows the window only once the server has answered. A sweep has no figures to report:
 * OpenSweep sends the finder's id through CoSweep and hands its caller a result to wait on. Both
 * paths fill the same labels from the answer, then apply it as a friend or a clan raid.
 */
#include "raids/RaidPopups.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/NextBattle.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "battle/view/screen/BattleScreens.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/MonsterProto.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkError.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/RaidMessages.h"
#include "raids/MainRaidPanel.h"
#include "raids/RaidOpeners.h"
#include "shell/ShellOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/widgets/ProgressBar.h"

using Enumerations::StageType;
using NetworkMessages::RaidEndResultResponse;

REGISTER_COMPONENT(PopupRaidResult);
REGISTER_COMPONENT(PopupRaidReward);

namespace
{
constexpr int kTextRank = 781;
constexpr int kTextFriendRaid = 3297;
constexpr int kTextClanRaid = 1020097;
constexpr int kAlreadyEnded = NetworkErrorExtension::Code(NetworkError::AlreadyRaidEnd);

// The battle scene's instance, opened as a raid battle ends.
void OpenBattleResult(int hpLeft, float clearSec, Shared<BattleGroup> battle, int hitCount, float maxDamage)
{
    BattleWindowLinker::Instance()->RaidResultPopup<PopupRaidResult>()->Open(hpLeft, clearSec, std::move(battle),
                                                                             hitCount, maxDamage);
}
// The constant exists to run Fill during static initialization, so that the opener is set without
// any explicit setup call.
const bool kRegistered = BattleScreens::RaidResultOpener.Fill(&OpenBattleResult);

std::string RankText(int rank)
{
    return StringTable::GetFormatString(kTextRank, {{"NUMBER", InterfaceUtility::FormatCurrency(rank)}});
}

void ChangeToLobby()
{
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}
} // namespace

// ---- The result of a fight or a sweep

void PopupRaidResult::Describe(Members<PopupRaidResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mIconSprites)).Field(NAMED(mProgress_Hp)).Field(NAMED(mText_BossHp));
    m.Field(NAMED(mText_Damage)).Field(NAMED(mText_TotalPoint)).Field(NAMED(mText_GetPoint));
    m.Field(NAMED(mText_OldRank)).Field(NAMED(mText_NewRank)).Field(NAMED(mText_KeepRank));
    m.Field(NAMED(mObj_ChangeRank)).Field(NAMED(mObjUp)).Field(NAMED(mObjDown)).Field(NAMED(mImage_Icon));
    m.Field(NAMED(mAnimator_Kill)).Field(NAMED(mAnimator_ClearInfo)).Field(NAMED(mAnimator_Result));
    m.Field(NAMED(mButton_Detail)).Field(NAMED(mButton_Confirm)).Field(NAMED(mButton_Close));
    m.Action(NAMED(OnClickOk)).Action(NAMED(OnClickBattleDetail)).Action(NAMED(CloseFriendRaidUpdate));
    // The title is the one optional field, which is why ShowKind tests it before use.
    m.Action(NAMED(CloseClanRaidUpdate)).Action(NAMED(Close)).Optional(NAMED(mText_Title));
}

void PopupRaidResult::Open(int hpLeft, float clearSec, Shared<BattleGroup> battle, int hitCount, float maxDamage)
{
    mButton_Detail->Owner().SetActive(true);
    mButton_Confirm->Owner().SetActive(true);
    mButton_Close->Owner().SetActive(false);
    mBattleGroup = std::move(battle);
    const auto* record = NextBattle::As<RaidBattleInfo>();
    // Without a raid record there is no earlier hit point count to measure damage against, so
    // nothing is sent and the window is not shown.
    if (!record || !record->CurrentRaidData)
        return;
    RaidData& raid = *record->CurrentRaidData;
    // Damage is the drop from the stored hit points, so it must be worked out before the next line
    // overwrites them. With 1000 stored and 400 left it is 600; if more is left than was stored,
    // it is 0.
    mTotalDamage = std::max(0, raid.CurrentBossHp - hpLeft);
    raid.CurrentBossHp = hpLeft;
    mHitCount = hitCount;
    mMaxDamage = maxDamage;
    mClearSec = clearSec;
    const bool isFriendRaid = record->Type == StageType::FRIENDRAID;
    // Unseen until the answer comes, but running.
    Owner().SetActive(true);
    SetEnabled(true);
    // CoEndRaid builds its request from the members set above, so they have to be in place before
    // it starts.
    Start(CoEndRaid(isFriendRaid));
    ShowKind(isFriendRaid);
    // Hit points are whole numbers, so 0 or less counts as a kill. Exactly one of the kill and
    // result animators is active.
    const bool killed = hpLeft < 1;
    mAnimator_Result->SetActive(!killed);
    mAnimator_Kill->SetActive(killed);
    mAnimator_ClearInfo->SetActive(true);
}

Routine PopupRaidResult::CoEndRaid(bool isFriendRaid)
{
    const auto* record = NextBattle::As<RaidBattleInfo>();
    const std::string token = record ? record->BattleToken : std::string();
    // With no battle group the damage list goes out empty. The clear time below is cut to whole
    // seconds, so 83.9 is sent as 83.
    const std::vector<float> damages =
        mBattleGroup ? BattleUtility::GetRaidDealAmount(*mBattleGroup) : std::vector<float>();
    // The fight's outcome is its damage: the flag is always a win.
    const NetworkMessages::RaidEndResultRequest body{.BattleToken = token,
                                                     .IsWinResult = Enumerations::WinResult::Win,
                                                     .ClearTimeSec = static_cast<int>(mClearSec),
                                                     .TotalDamage = mTotalDamage,
                                                     .DamageArray = damages,
                                                     .BossHitCount = mHitCount,
                                                     .BossMaxHitDamage = mMaxDamage};
    NetworkMessages::ClanRaidEndResultRequest clanBody;
    // The clan request derives from the friend one, so this fills its base part and both kinds
    // report identical figures.
    static_cast<NetworkMessages::RaidEndResultRequest&>(clanBody) = body;
    // The message type is what tells the server which kind of raid ended; the answer is then
    // handled through one variable for both.
    auto request = isFriendRaid ? NetworkManager::Instance().SendRequest(body, {.Background = true})
                                : NetworkManager::Instance().SendRequest(clanBody, {.Background = true});
    co_await request;
    if (request.ErrorCode() == kAlreadyEnded)
    {
        ChangeToLobby();
        co_return;
    }
    if (!request.IsSucceeded())
    {
        // Nothing is left to show here: the lobby takes the player back to the raid.
        ChangeToLobby();
        co_return;
    }
    // The labels are filled from the answer itself, not from the player's state, so it can be
    // shown before it is applied.
    ShowAnswer(request.Result());
    if (isFriendRaid)
        request.Result().ApplyFriend();
    else
        request.Result().ApplyClan();
}

void PopupRaidResult::ShowAnswer(const RaidEndResultResponse& answer)
{
    // The window is opened only if no result exists yet; otherwise just the figures are refreshed.
    if (!mResult)
        mResult = OpenWindow();
    SetResultDatas(answer);
}

WindowResult<> PopupRaidResult::OpenSweep(StageType raidType, uint64_t finderId)
{
    // A sweep sets no battle group, so there is no battle to detail. The close button replaces the
    // two buttons that Open shows after a fight.
    mButton_Detail->Owner().SetActive(false);
    mButton_Confirm->Owner().SetActive(false);
    mButton_Close->Owner().SetActive(true);
    Owner().SetActive(true);
    SetEnabled(true);
    Start(CoSweep(raidType, finderId));
    const bool isFriendRaid = raidType == StageType::FRIENDRAID;
    ShowKind(isFriendRaid);
    // A sweep plays the plain result animation even when the answer leaves the boss at zero hit
    // points.
    mAnimator_Kill->SetActive(false);
    mAnimator_Result->SetActive(true);
    mAnimator_ClearInfo->SetActive(true);
    // The caller gets a fresh result without waiting for the server; the window itself appears
    // later, from CoSweep.
    return mResult.Renew();
}

Routine PopupRaidResult::CoSweep(StageType raidType, uint64_t finderId)
{
    const bool isFriendRaid = raidType == StageType::FRIENDRAID;
    auto request =
        isFriendRaid
            ? NetworkManager::Instance().SendRequest(NetworkMessages::RaidSweepResultRequest{.ID = finderId})
            : NetworkManager::Instance().SendRequest(NetworkMessages::ClanRaidSweepResultRequest{.ID = finderId});
    co_await request;
    // Unlike after a fight, only this error leads to the lobby. Any other failure ends the routine
    // before the canvas is made visible.
    if (request.ErrorCode() == kAlreadyEnded)
    {
        ChangeToLobby();
        co_return;
    }
    if (!request.IsSucceeded())
        co_return;
    // OpenSweep has already handed out the result, so the window is tracked and shown here without
    // replacing it through OpenWindow.
    TrackWindow();
    SetCanvasVisible(true);
    SetResultDatas(request.Result());
    if (isFriendRaid)
        request.Result().ApplyFriend();
    else
        request.Result().ApplyClan();
}

// The kind's icon and title.
void PopupRaidResult::ShowKind(bool isFriendRaid)
{
    // Sprite 0 is the friend raid's and sprite 1 the clan raid's; with fewer than two the icon
    // stays as it is.
    if (mIconSprites.size() > 1)
        mImage_Icon->SetSprite(mIconSprites[isFriendRaid ? 0 : 1]);
    if (mText_Title)
        mText_Title->SetText(StringTable::GetString(isFriendRaid ? kTextFriendRaid : kTextClanRaid));
}

void PopupRaidResult::SetResultDatas(const RaidEndResultResponse& answer)
{
    using InterfaceUtility::FormatCurrency;
    // The cast keeps the fraction, so 250 of 1000 fills 0.25 of the bar. A maximum of zero gives
    // an empty bar instead of a division by zero.
    mProgress_Hp->SetFillAmount(answer.BossMaxHp > 0 ? static_cast<float>(answer.BossHp) / answer.BossMaxHp : 0);
    mText_BossHp->SetText(FormatCurrency(answer.BossHp) + "/" + FormatCurrency(answer.BossMaxHp));
    mText_Damage->SetText(FormatCurrency(answer.Damage));
    mText_GetPoint->SetText("+" + FormatCurrency(answer.GetPoint));
    // An answer without a total shows as (0).
    mText_TotalPoint->SetText("(" + FormatCurrency(answer.TotalPoint.value_or(0)) + ")");
    const bool same = answer.OldRank == answer.NewRank;
    mText_KeepRank->Owner().SetActive(same);
    mObj_ChangeRank->SetActive(!same);
    if (same)
    {
        mText_KeepRank->SetText(RankText(answer.NewRank));
        return;
    }
    mText_NewRank->SetText(RankText(answer.NewRank));
    mText_OldRank->SetText(RankText(answer.OldRank));
    // A smaller number is a better rank: going from 12 to 8 shows the up mark, from 8 to 12 the
    // down mark. Equal ranks have already returned above.
    const bool up = answer.OldRank >= answer.NewRank;
    mObjUp->SetActive(up);
    mObjDown->SetActive(!up);
}

void PopupRaidResult::Close()
{
    CloseWindow();
}

void PopupRaidResult::CloseFriendRaidUpdate()
{
    // The friend raid panel is requested only while a hub exists; without one the popup simply
    // closes.
    if (ShellOpeners::HasHub())
        RaidOpeners::FriendRaidPanel()->InfoUpdate();
    Close();
}

// The clan raid window waits on this popup's result and loads its boss again once it completes.
void PopupRaidResult::CloseClanRaidUpdate()
{
    Close();
}

void PopupRaidResult::OnClickOk()
{
    ChangeToLobby();
}

void PopupRaidResult::OnClickBattleDetail()
{
    // Only Open sets the battle group, so this does nothing on a popup that has shown just sweeps.
    if (mBattleGroup)
        BattleWindowLinker::Instance()->BattleDetailInfo()->Open(mBattleGroup, false);
}

// ---- A killed boss's rewards

void PopupRaidReward::Describe(Members<PopupRaidReward>& m)
{
    m.Base<WindowBase>().Field(NAMED(findRewardText)).Field(NAMED(rankRewardText)).Field(NAMED(lastHitRewardText));
    m.Action(NAMED(Close));
}

WindowResult<> PopupRaidReward::Open(int findReward, int rankReward, int lastHitReward)
{
    // The amounts come from the caller and no request is made here. All three are written, zeros
    // included, before the window opens, so figures from an earlier opening are not left behind.
    findRewardText->SetText(ToText(findReward));
    rankRewardText->SetText(ToText(rankReward));
    lastHitRewardText->SetText(ToText(lastHitReward));
    return OpenWindow();
}
