/*
 * Runs the clan raid screen: it loads the boss, shows the chosen team, and starts a battle or a
 * sweep against that boss. Open and InfoUpdate both start CoWaitForBossInfo, which stores the boss
 * in mCurrentData and lets SetBossInfo draw it. The click handlers check the boss, the team and
 * the tickets before they start the coroutine that talks to the server. The chosen team is an
 * index counted from 0, shared by the handlers and kept in the game save, while party keys and
 * requests count from 1.
 */
#include "clans/raid/MainClanRaidPanel.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "clans/raid/PopupClanRaidMemberRanking.h"
#include "clans/raid/PopupClanRaidTotalRanking.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/SoulProto.h"
#include "core/data/records/StoreProto.h"
#include "core/state/DataManager.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanRaidMessages.h"
#include "raids/RaidOpeners.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(MainClanRaidPanel);

using Enumerations::StageType;
using OptionalParts::Show;

namespace
{
constexpr int kTextBossName = 1992;
constexpr int kTextEmptyTeam = 700007;
constexpr int kTextDispatched = 650117;
constexpr int kTextTicket = 80056;
constexpr int kTextSweepQuestion = 700255;
constexpr int kTextTimeLeft = 1020098;
constexpr int kTextNextBoss = 1020121;

UserData& User()
{
    return *DataManager::UserData();
}
} // namespace

void MainClanRaidPanel::Describe(Members<MainClanRaidPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTeamSoulSlots)).Field(NAMED(mLeaderSkillSlot));
    m.Field(NAMED(mText_LeaderSkillDescription)).Field(NAMED(mText_BossHp)).Field(NAMED(mProgress_BossHpGuage));
    m.Field(NAMED(mText_BossName)).Field(NAMED(mRawImage_Boss)).Field(NAMED(mText_RemainTime));
    m.Optional(NAMED(mText_RemainCaption));
    m.Field(NAMED(mRaidInfo_Root))
        .Field(NAMED(mButton_BattleStart))
        .Field(NAMED(mObj_Kill))
        .Field(NAMED(mButton_Sweep));
    m.Field(NAMED(mMemberRanking)).Field(NAMED(mTotalRanking)).Optional(NAMED(mRaidResult));
    m.Action(NAMED(OnClickTeamSetting)).Action(NAMED(OnClickBattleStart)).Action(NAMED(OnClickSweepStart));
    m.Action(NAMED(OnClickMemberRanking)).Action(NAMED(OnClickTotalRanking)).Action(NAMED(OnBackButton));
}

std::string MainClanRaidPanel::RemainText(TimeSpan left)
{
    if (left <= TimeSpan())
        return "00:00:00";
    // The total hours are used because the hours part alone would wrap after a day: 1 day, 2
    // hours, 5 minutes and 9 seconds give "26:05:09".
    return Format("{0:D2}:{1:D2}:{2:D2}", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds());
}

WindowResult<> MainClanRaidPanel::Open()
{
    const WindowResult<> result = OpenWindow();
    Start(CoWaitForBossInfo());
    // The team is drawn without waiting for the boss. If no boss is held yet, SetBossInfo sets the
    // element on the slots when the answer comes.
    RefreshTeamInfo(GameInstance::GameSave().ClanRaidTeamIndex);
    return result;
}

void MainClanRaidPanel::InfoUpdate()
{
    Start(CoWaitForBossInfo());
}

void MainClanRaidPanel::Close()
{
    CloseWindow();
}

void MainClanRaidPanel::OnUpdate()
{
    // mExpireTime is only filled along with a boss, so without one there is nothing to count down
    // to.
    if (mCurrentData)
        mText_RemainTime->SetText(RemainText(mExpireTime - DateTime::UtcNow()));
}

// With no boss in the answer the boss area stays hidden; the team can still be changed.
Routine MainClanRaidPanel::CoWaitForBossInfo()
{
    // The boss area is hidden on each load and comes back only when the answer holds a boss.
    Show(mRaidInfo_Root, false);
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanRaidInfoRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Boss and rank are stored before the null check, so an answer without a boss also clears the
    // old one and the battle and sweep clicks then do nothing. A failed request returns earlier
    // and leaves both as they were.
    mCurrentData = BossOf(request.Result().ClanRaidInfo);
    mCurrentMyRank = request.Result().MyRank;
    if (!mCurrentData)
        co_return;
    Show(mRaidInfo_Root, true);
    // A sweep repeats the member's best damage, so with 0 there is nothing to repeat and the
    // button is hidden.
    Show(mButton_Sweep, mCurrentData->MaxDamage > 0);
    SetBossInfo();
}

void MainClanRaidPanel::SetBossInfo()
{
    const RaidData& boss = *mCurrentData;
    const auto& raid = *boss.Proto();
    const auto monster = raid.MonsterProto();
    // The monster record may be null; the element is then left alone and the name is formatted
    // with an empty string.
    if (monster)
        mTeamSoulSlots->SetupElement(monster->Elemental);
    mText_BossHp->SetText(Format("{0}/{1}", InterfaceUtility::FormatCurrency(boss.CurrentBossHp),
                                 InterfaceUtility::FormatCurrency(raid.MaxHp)));
    // The cast keeps this from being an integer division: 250 of 1000 gives 0.25, not 0. A maximum
    // of 0 gives an empty bar instead of a division by zero.
    mProgress_BossHpGuage->SetFillAmount(raid.MaxHp > 0 ? static_cast<float>(boss.CurrentBossHp) / raid.MaxHp : 0);
    mText_BossName->SetText(DescriptionStringHelper::GetRegexStringFormat(
        {ToText(raid.Level), monster ? StringTable::GetString(monster->iName) : std::string()}, kTextBossName));
    InterfaceExtensionMethods::LoadImageAsync(this, mRawImage_Boss, BundleNames::Raid, raid.IllustTexture());
    mExpireTime = boss.ExpireTime;
    // A defeated boss can be neither fought nor swept.
    mButton_BattleStart->Interactable = boss.CurrentBossHp > 0;
    // The field holds a plain Object, so its Button has to be fetched. Visibility depends on
    // MaxDamage, the ability to press it on the boss's hit points.
    mButton_Sweep->Get<Button>()->Interactable = boss.CurrentBossHp > 0;
    // A fallen boss gives way to the next one when its time is up.
    if (mText_RemainCaption)
        mText_RemainCaption->SetTextId(boss.CurrentBossHp > 0 ? kTextTimeLeft : kTextNextBoss);
    Show(mObj_Kill, boss.CurrentBossHp < 1);
}

void MainClanRaidPanel::RefreshTeamInfo(int teamIndex)
{
    // Parties are keyed by the text of a number counted from 1, so index 0 reads party "1".
    mTeamSoulSlots->RefreshMyTeamInfo(ToText(teamIndex + 1), StageType::CLANRAID);
    if (mCurrentData)
        if (const auto monster = mCurrentData->Proto()->MonsterProto())
            mTeamSoulSlots->SetupElement(monster->Elemental);
    const Shared<PartyData> team = ValueOr(User().Parties, ToText(teamIndex + 1));
    // The first place of the team holds the leader, and id 0 marks an empty place. A missing
    // party, an empty place or a soul the player no longer has all end in a null skill, which
    // clears the description.
    const int first = team && !team->SoulIDs.empty() ? team->SoulIDs.front() : 0;
    const Shared<BaseSoulData> leader = first != 0 ? ValueOr(User().AvailableSouls, first) : nullptr;
    const auto skill = leader ? leader->LeaderSkill() : nullptr;
    mLeaderSkillSlot->SetSkill(skill);
    mText_LeaderSkillDescription->SetText(skill ? DescriptionStringHelper::GetDescription(*skill) : std::string());
    // The index is kept twice: here for the checks and requests of this window, and in the game
    // save so that the next Open starts with the same team.
    mCurrentTeamIndex = teamIndex;
    GameInstance::GameSave().ClanRaidTeamIndex = teamIndex;
}

void MainClanRaidPanel::OnClickTeamSetting()
{
    Start(CoWaitForTeamSetting());
}

Routine MainClanRaidPanel::CoWaitForTeamSetting()
{
    const WindowResult<int> chosen = SoulOpeners::OpenTeamSetting(mCurrentTeamIndex, StageType::CLANRAID);
    co_await chosen;
    // The refresh runs even if the same index comes back, since it also reads the party's souls
    // and leader again.
    RefreshTeamInfo(chosen.Value());
}

bool MainClanRaidPanel::TeamIsEmpty() const
{
    const Shared<PartyData> team = ValueOr(User().Parties, ToText(mCurrentTeamIndex + 1));
    // A party that does not exist and one whose ids are all 0 both count as empty; {0, 0, 7} does
    // not.
    return !team || std::ranges::none_of(team->SoulIDs, [](int id) { return id != 0; });
}

// Without a ticket the player is offered some for gems, where the store sells them.
bool MainClanRaidPanel::OfferTicketsIfShort()
{
    // True tells the caller to stop. That holds whether or not a store row is found below, because
    // the ticket is short either way.
    if (!InterfaceUtility::IsNotEnoughPoint(kTicketItem, 1, User().ClanRaidTicket.Current, true))
        return false;
    for (const auto& [id, row] : DataManager::Stores())
    {
        if (row->Goods_Sub_Type != kTicketItem)
            continue;
        // The price is stored as text, and std::stoi throws if it does not start with a number, so
        // ticket rows need a numeric price.
        PopupManager::Instance()->OpenBuyTicket(kTicketItem, row->Goods_Count, kTextTicket,
                                                std::stoi(row->Goods_Price));
        // Only the first matching row is offered; without the break, each further ticket row would
        // open a popup of its own.
        break;
    }
    return true;
}

void MainClanRaidPanel::OnClickBattleStart()
{
    if (!mCurrentData)
        return;
    if (TeamIsEmpty())
    {
        ToastManager::Show(kTextEmptyTeam, 1.0f);
        return;
    }
    // TeamIsEmpty has already ruled out a missing party, so the pointer can be used without
    // another check.
    const Shared<PartyData> team = ValueOr(User().Parties, ToText(mCurrentTeamIndex + 1));
    for (const int id : team->SoulIDs)
    {
        // Empty places and ids not found among the available souls are passed over; one dispatched
        // soul is enough to refuse the battle.
        const Shared<BaseSoulData> soul = id != 0 ? ValueOr(User().AvailableSouls, id) : nullptr;
        if (soul && soul->IsDispatched())
        {
            ToastManager::Show(kTextDispatched);
            return;
        }
    }
    // Tickets are checked last, so the offer to buy some only appears for a team that has passed
    // the other checks.
    if (OfferTicketsIfShort())
        return;
    Start(CoWaitForBattleStart());
}

Routine MainClanRaidPanel::CoWaitForBattleStart()
{
    // The request takes the team counted from 1, while ToRaidInfo below takes the index from 0.
    // The raid is identified by the boss's FindUserID.
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanRaidStartRequest{.TeamIndex = mCurrentTeamIndex + 1, .RaidID = mCurrentData->FindUserID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The answer is applied and the battle info set before the scene change is asked for, so that
    // both are in place when the battle scene starts.
    request.Result().Apply();
    GameInstance::SetBattleInfo(request.Result().ToRaidInfo(StageType::CLANRAID, mCurrentTeamIndex, mCurrentData));
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
}

void MainClanRaidPanel::OnClickSweepStart()
{
    if (!mCurrentData)
        return;
    if (TeamIsEmpty())
    {
        ToastManager::Show(kTextEmptyTeam, 1.0f);
        return;
    }
    if (OfferTicketsIfShort())
        return;
    Start(CoWaitForSweepRaid());
}

Routine MainClanRaidPanel::CoWaitForSweepRaid()
{
    // The price is read once, so the amount shown in the question is the one tested against the
    // player's gems afterwards.
    const int price = DataManager::GameSettings().ClanRaidSweepGem;
    const std::string damage =
        "<color=orange>" + InterfaceUtility::FormatCurrency(mCurrentData->MaxDamage) + "</color>";
    PopupBase& popup = PopupManager::Instance()->Open();
    popup.SetContents(StringTable::GetFormatString(kTextSweepQuestion, {{"RaidMaxDamage", damage}}))
        .SetBasicButton()
        .SetPrice(Enumerations::StorePaymentType::Gem, ToText(price));
    const WindowResult<bool> answer = popup.AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    // Both kinds of gem count together: 30 cash and 20 bonus gems cover a price of 50. The test
    // comes after the answer, so a player short of gems still sees the question first.
    if (User().CashGem + User().BonusGem < price)
    {
        PopupManager::Instance()->OpenLackGem();
        co_return;
    }
    // The result sends the sweep and shows it; closed, it leaves the boss to be loaded again.
    co_await RaidOpeners::OpenRaidSweep(*mRaidResult, StageType::CLANRAID, mCurrentData->FindUserID);
    InfoUpdate();
}

void MainClanRaidPanel::OnClickMemberRanking()
{
    // The member ranking is requested for one particular boss, so it cannot open without one; the
    // total ranking below needs none.
    if (mCurrentData)
        mMemberRanking->Open(mCurrentMyRank, mCurrentData);
}

void MainClanRaidPanel::OnClickTotalRanking()
{
    mTotalRanking->Open();
}
