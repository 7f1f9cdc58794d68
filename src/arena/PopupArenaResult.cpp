/*
 * Shows how an arena battle ended and offers the ways on from there. The arena's game mode calls
 * EndArena, which opens the popup; a routine then uploads the recording, reports the result, fills
 * the matching panel and opens the window. That order matters, because the report carries the key
 * that a successful upload leaves behind. The outcome, the battle group and the key stay in
 * members for the steps and buttons that come later. The opponent, token and battle type are read
 * from the record held by GameInstance, which a rematch reads again.
 */
#include "arena/PopupArenaResult.h"

#include "arena/ArenaBattles.h"
#include "arena/PopupArenaLoading.h"
#include "battle/flows/ReplayHelper.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/data/records/ItemProto.h"
#include "core/log/Debug.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/io/Clipboard.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/ReplayFiles.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupArenaResult);

using Enumerations::ArenaBattleType;
using InterfaceUtility::FormatCurrency;
using OptionalParts::Show;

namespace
{
// String table ids. The words come from the table, and the numbers are filled in by placeholder
// name.
constexpr int kTextWins = 559;
constexpr int kTextLosses = 560;
constexpr int kTextRank = 781;
constexpr int kTextStreak = 1863;
constexpr int kTextCopied = 3186;
constexpr int kTextInstantBox = 3209;
constexpr int kTextNoBox = 3211;
// More boxes than this fill the row.
constexpr int kFullRow = 3;
// Compared with the animator's normalized time, where 1 is one full pass of the animation.
constexpr float kStreakAt = 0.6f;
constexpr Color kRankFallColour{241 / 255.f, 66 / 255.f, 33 / 255.f, 1};

// Gives null when no next battle is set or when it is of another kind, since the cast then fails.
Shared<ArenaBattleInfo> ArenaRecord()
{
    return std::dynamic_pointer_cast<ArenaBattleInfo>(GameInstance::NextBattleInfo());
}

// One grade number holds both the tier and the level within it; the two helpers take it apart for
// the icon and the label.
void ShowTier(Image& icon, Label& level, int grade)
{
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade),
                                        InterfaceUtility::GetArenaGradeLevel(grade), icon, level);
}

// Finishes as soon as the popup has been told to open. The upload and the report run on in the
// popup's own routine.
Routine EndArena(Ref<BattleRootPanel> screen, bool isWin)
{
    BattleWindowLinker::Instance()->ArenaResultPopup()->Open(isWin, screen->CurrentBattle());
    co_return;
}

// The rest of the arena's entry is filled where the battle's rules live.
const bool kArena = GameModes::Fill(Enumerations::StageType::ARENA, [](GameMode& mode) { mode.EndBattle = &EndArena; });
} // namespace

void RewardBoxInfo::Describe(Members<RewardBoxInfo>& m)
{
    m.Field(NAMED(Name)).Field(NAMED(Icon)).Field(NAMED(Amount)).Field(NAMED(Disable)).Field(NAMED(BoxGainFailText));
}

void PopupArenaResult::ResultInfo::Describe(Members<ResultInfo>& m)
{
    m.Field(NAMED(Image_BeforeGradeIcon)).Field(NAMED(Text_BeforeGradeLevel)).Field(NAMED(Obj_Arrow));
    m.Field(NAMED(Image_AfterGradeIcon)).Field(NAMED(Text_AfterGradeLevel)).Field(NAMED(Text_Win));
    m.Field(NAMED(Text_Lose)).Optional(NAMED(Text_GetArenaPoint)).Field(NAMED(Text_BeforeArenaExp));
    m.Field(NAMED(Text_AfterArenaExp)).Field(NAMED(Text_Percent)).Optional(NAMED(Text_WinRecord));
    m.Field(NAMED(Obj_ChangeRank)).Field(NAMED(Text_BeforeRank)).Field(NAMED(Text_AfterRank));
    m.Field(NAMED(Image_RankUpArrow)).Field(NAMED(Image_RankDownArrow)).Field(NAMED(Text_CurrentRank));
    m.Field(NAMED(Obj_RewordBoxInfo)).Field(NAMED(mRewordBoxInfo));
}

// Parts bound as Optional may be absent from a layout, so code that touches them needs a null
// check or one of the OptionalParts helpers.
void PopupArenaResult::Describe(Members<PopupArenaResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mObj_Win)).Field(NAMED(mObj_Lose)).Optional(NAMED(mObj_FriendWin));
    m.Optional(NAMED(mObj_FriendLose)).Field(NAMED(mWinResultInfo)).Field(NAMED(mLoseResultInfo));
    m.Field(NAMED(mArenaLoading)).Optional(NAMED(Text_AreanTick)).Optional(NAMED(mButton_Share));
    m.Action(NAMED(OnClickLobby)).Action(NAMED(OnClickSelectArena)).Action(NAMED(OnClickBattleDetailInfo));
    m.Action(NAMED(OnClickShareReplay)).Action(NAMED(OnClickGameStart));
}

// Integer division drops the fraction: 2 wins and 1 loss give 200 / 3, shown as "66 %". The test
// on the total keeps an empty record from dividing by zero.
std::string PopupArenaResult::WinRate(int wins, int losses)
{
    const int total = wins + losses;
    return Format("{0} %", total <= 0 ? 0 : 100 * wins / total);
}

void PopupArenaResult::Open(bool isWin, Shared<BattleGroup> battleGroup)
{
    // This word is sent to the server as the result and is also compared with "win" further down,
    // so both spellings must stay in step.
    mBattleResult = isWin ? "win" : "lose";
    mBattleGroup = battleGroup;
    mArenaBoxFull = false;
    // A key left from an earlier battle would otherwise be sent with this one's result if the new
    // upload fails.
    mSavedReplayKey.clear();
    // The member keeps its own share of the battle group, so the detail window can still open
    // after the routine has let go of its copy.
    Start(CoResult(std::move(battleGroup)));
}

// Hides what an earlier result may have left, then uploads, reports and only then opens the
// window, so the player first sees a filled panel. Without an arena record it stops before
// anything is sent or opened.
Routine PopupArenaResult::CoResult(Shared<BattleGroup> battleGroup)
{
    const Shared<ArenaBattleInfo> record = ArenaRecord();
    if (!record)
        co_return;
    for (const Ref<Object>& panel : {mObj_Win, mObj_Lose, mObj_FriendWin, mObj_FriendLose})
        Show(panel, false);
    Show(mButton_Share, false);
    // Must finish before CoArenaEnd, which reads mSavedReplayKey. If the upload fails, the key
    // stays empty and the result is still reported.
    co_await CoUpload(std::move(battleGroup));
    co_await CoArenaEnd(record->BattleType == ArenaBattleType::Friends);
    OpenWindow();
    if (mButton_Share)
    {
        // Without a stored recording there is nothing to share.
        Show(mButton_Share, true);
        mButton_Share->Interactable = !mSavedReplayKey.empty();
    }
    ContinueLessons();
}

// A running tutorial moves on whether the battle was won or lost. A new one starts only after a
// win, and only if it is available.
void PopupArenaResult::ContinueLessons() const
{
    const Ref<Lessons> lessons = Lessons::Instance();
    if (!lessons)
        return;
    if (lessons->IsTutorialRunning())
        lessons->ToNextStep();
    else if (mBattleResult == "win" && lessons->CheckTutorialAvailable(TUTORIAL_TARGET::OPEN_ARENA_2))
        lessons->StartTutorial(TUTORIAL_TARGET::OPEN_ARENA_2);
}

// Stores the recording under a name built from the battle token. Each early return leaves
// mSavedReplayKey empty, which the other methods read as "no recording".
Routine PopupArenaResult::CoUpload(Shared<BattleGroup> battleGroup)
{
    const Shared<ArenaBattleInfo> record = ArenaRecord();
    if (!battleGroup || !record || !record->OpponentData || record->BattleToken.empty())
        co_return;
    std::string file = ReplayHelper::BuildReplayFile(*record->OpponentData, *battleGroup);
    if (file.empty())
        co_return;
    const std::string key = ReplayFiles::BuildReplayFileName(record->BattleToken);
    // The key is kept only once the upload has succeeded, so a key that is set stands for a stored
    // recording.
    if (co_await ReplayHelper::CoUpload(key, std::move(file)))
        mSavedReplayKey = key;
}

// Needs an arena record in place, which CoResult checks before its first wait.
Routine PopupArenaResult::CoArenaEnd(bool isFriend)
{
    const Shared<ArenaBattleInfo> record = ArenaRecord();
    // A missing recording is sent as no value at all rather than as an empty key.
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaEndRequest{
        .BattleToken = record->BattleToken,
        .ReplayData = mSavedReplayKey.empty() ? std::nullopt : std::optional(mSavedReplayKey),
        .ResultArena = mBattleResult});
    co_await request;
    // After a failure every result panel stays hidden, while CoResult still goes on to open the
    // window.
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ArenaEndResponse& answer = request.Result();
    // Comes before the reads of UserData below, so the box count and the fallback for the free
    // ticket are taken after the answer has been applied.
    answer.Apply();
    const bool isWin = mBattleResult == "win";
    // A battle between friends shows only its win or lose panel; tiers, boxes and ticket prices
    // are left out.
    if (isFriend)
    {
        Show(isWin ? mObj_FriendWin : mObj_FriendLose, true);
        co_return;
    }
    // Kept for the rematch, which asks about full boxes first. Four boxes count as full, three do
    // not. After a friend's battle it stays false, as Open set it.
    mArenaBoxFull = DataManager::UserData()->ArenaBoxCount > kFullRow;
    Show(isWin ? mObj_Win : mObj_Lose, true);
    if (answer.Info)
        FillResultInfo(isWin ? mWinResultInfo : mLoseResultInfo, answer, isWin);
    // The answer's own ticket count is preferred; UserData is asked only when the answer brings no
    // arena info. The price then reads "0" with a free ticket and "1" without.
    const bool free = answer.Info ? answer.Info->FreeTicket >= 1 : DataManager::UserData()->HasArenaFreeTicket();
    for (const Ref<Label>& price : Text_AreanTick)
    {
        if (price)
            price->SetText(free ? "0" : "1");
    }
}

// The caller must have checked that answer.Info is set, as it is dereferenced at once.
void PopupArenaResult::FillResultInfo(ResultInfo& panel, const NetworkMessages::ArenaEndResponse& answer, bool isWin)
{
    const ArenaData& info = *answer.Info;
    // The first icon shows the new grade and the second the old one, as players have long read it.
    ShowTier(*panel.Image_BeforeGradeIcon, *panel.Text_BeforeGradeLevel, info.Grade);
    // With an unchanged grade the arrow and the second icon are hidden, so a single tier remains.
    const bool changed = info.Grade != answer.OldGrade;
    panel.Obj_Arrow->SetActive(changed);
    panel.Image_AfterGradeIcon->Owner().SetActive(changed);
    if (changed)
        ShowTier(*panel.Image_AfterGradeIcon, *panel.Text_AfterGradeLevel, answer.OldGrade);

    panel.Text_Win->SetText(StringTable::GetFormatString(kTextWins, {{"COUNT", info.Wins}}));
    panel.Text_Lose->SetText(StringTable::GetFormatString(kTextLosses, {{"COUNT", info.Loses}}));

    // info.Exp is the total after the battle, so the earlier one is worked back: 1220 with 20
    // gained gives 1200, and 1180 with -20 gives 1200 too.
    panel.Text_BeforeArenaExp->SetText(ToText(info.Exp - answer.GetExp));
    // The sign of the change picks the colour of the new total: yellow for a gain, red for a loss,
    // the label's own colour for none.
    if (answer.GetExp > 0)
        panel.Text_AfterArenaExp->SetText(Format("<color=#fff21bff>{0}</color>", info.Exp));
    else if (answer.GetExp < 0)
        panel.Text_AfterArenaExp->SetText(Format("<color=#ff2a1bff>{0}</color>", info.Exp));
    else
        panel.Text_AfterArenaExp->SetText(ToText(info.Exp));
    OptionalParts::SetText(panel.Text_GetArenaPoint, ToText(info.GetPoint));
    panel.Text_Percent->SetText(WinRate(info.Wins, info.Loses));

    const int rank = info.Rank;
    const int oldRank = answer.OldRank;
    panel.Text_BeforeRank->SetText(StringTable::GetFormatString(kTextRank, {{"NUMBER", FormatCurrency(rank)}}));
    // Only the distance is written and the arrows give the direction: from 120 to 95 reads 25 with
    // the up arrow, because a smaller number is a better rank.
    panel.Text_AfterRank->SetText(FormatCurrency(std::abs(rank - oldRank)));
    // An old rank of 0 counts as no earlier rank, so a first ranking shows just the current rank
    // and no arrow.
    const bool moved = oldRank != 0 && rank != oldRank;
    panel.Obj_ChangeRank->SetActive(moved);
    panel.Text_CurrentRank->Owner().SetActive(!moved);
    panel.Image_RankUpArrow->SetActive(moved && rank < oldRank);
    panel.Image_RankDownArrow->SetActive(moved && rank > oldRank);
    if (moved && rank > oldRank)
        panel.Text_AfterRank->SetColor(kRankFallColour);
    if (!moved)
        panel.Text_CurrentRank->SetText(StringTable::GetFormatString(kTextRank, {{"NUMBER", FormatCurrency(rank)}}));

    // A lost battle never shows the box part.
    panel.Obj_RewordBoxInfo->Parent()->SetActive(isWin);
    if (isWin)
        ShowBox(panel.mRewordBoxInfo, answer);
    // The parent follows the win alone; the box inside it also needs an id that the item table
    // knows.
    panel.Obj_RewordBoxInfo->SetActive(isWin && DataManager::Items().Find(answer.RewardBoxProtoId));

    answer.ApplyInfo();

    if (!panel.Text_WinRecord)
        return;
    // Hidden first, so that a streak of 0 or 1 shows nothing. CoShowStreak turns it on again from
    // 2 upwards.
    panel.Text_WinRecord->Owner().Parent()->SetActive(false);
    if (info.WinRecord >= 2)
        Start(CoShowStreak(panel.Text_WinRecord, isWin ? mObj_Win : mObj_Lose, info.WinRecord));
}

// An id missing from the item table clears the whole box and shows the failure text instead, so
// nothing of an earlier box remains. For a known item, an instant box gets its own text in place
// of the amount.
void PopupArenaResult::ShowBox(RewardBoxInfo& box, const NetworkMessages::ArenaEndResponse& answer)
{
    const Shared<ProtoData::ItemProto> item = DataManager::Items().Find(answer.RewardBoxProtoId);
    box.BoxGainFailText->Owner().SetActive(!item);
    if (!item)
    {
        box.Name->SetText("");
        box.Icon->SetSprite(nullptr);
        box.Amount->SetText("");
        box.Disable->SetActive(false);
        box.BoxGainFailText->SetTextId(kTextNoBox);
        return;
    }
    box.Name->SetTextId(item->iName);
    CardPicture::LoadIcon(*box.Icon, item->BundleName, item->sIconName);
    box.Disable->SetActive(answer.IsInstantBox);
    if (answer.IsInstantBox)
        box.Amount->SetTextId(kTextInstantBox);
    else
        box.Amount->SetText("x 1");
}

// Shows the frame at once with an empty text and writes the streak when the panel's animation has
// passed kStreakAt. A panel without an animator ends the wait straight away.
Routine PopupArenaResult::CoShowStreak(Ref<Label> streak, Ref<Object> panel, int count)
{
    streak->Owner().Parent()->SetActive(true);
    streak->SetText("");
    const Ref<Animator> animation = panel ? panel->Get<Animator>() : nullptr;
    // The test also ends the wait if the animator goes away, and the label is checked again
    // afterwards because it may have gone in the meantime.
    co_await Until([animation] { return !animation || animation->NormalizedTime() > kStreakAt; });
    if (streak)
        streak->SetText(StringTable::GetFormatString(kTextStreak, {{"Count", count}}));
}

// Loads the same scene as OnClickSelectArena, but first clears the stage and battle type in the
// shared record, so whoever reads it next no longer finds an arena battle.
void PopupArenaResult::OnClickLobby()
{
    if (const Shared<ArenaBattleInfo> record = ArenaRecord())
    {
        record->Type = Enumerations::StageType::NONE;
        record->BattleType = ArenaBattleType::Local;
    }
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void PopupArenaResult::OnClickSelectArena()
{
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void PopupArenaResult::OnClickBattleDetailInfo()
{
    BattleWindowLinker::Instance()->BattleDetailInfo()->Open(mBattleGroup, true);
}

void PopupArenaResult::OnClickShareReplay()
{
    // A battle whose recording was not stored has no key to share.
    if (mSavedReplayKey.empty())
        return;
    // What is copied is the key of the recording, not the recording itself.
    Clipboard::SetText(mSavedReplayKey);
    ToastManager::Show(kTextCopied, 1);
}

void PopupArenaResult::OnClickGameStart()
{
    // A second press while a start is still running is ignored.
    if (!mStarting)
        Start(CoGameStart());
}

// Starts another battle of the same kind from the previous record. The full box question comes
// first, then the tickets, and either can end the attempt before a request is built.
Routine PopupArenaResult::CoGameStart()
{
    mStarting = true;
    // Clears the flag on every way out, early returns included; otherwise the start button would
    // stay dead after a refusal.
    const ScopeGuard done([this] { mStarting = false; });
    const Shared<ArenaBattleInfo> previous = ArenaRecord();
    if (!previous)
        co_return;
    if (!co_await ArenaBattles::CoConfirmFullBoxes(mArenaBoxFull))
        co_return;
    if (ArenaBattles::OfferTicketsIfShort())
        co_return;
    NetworkMessages::ArenaStartRequest request;
    request.IsFriend = previous->BattleType == ArenaBattleType::Friends;
    // The request gets the enum's zero value for an undefined country, while CoStart below
    // receives the record's country unchanged.
    request.TargetCountry =
        previous->BattleCountry == SupportedCountry::UNDEFINED ? SupportedCountry{} : previous->BattleCountry;
    if (request.IsFriend)
    {
        // The same friend again: the server needs to know whom.
        request.FriendId = previous->OpponentID;
        request.FriendCountry = previous->OpponentData ? previous->OpponentData->Nation : SupportedCountry{};
    }
    // Only a friend's battle names its type; any other start passes no value.
    const auto battleType = request.IsFriend ? std::optional(ArenaBattleType::Friends) : std::nullopt;
    co_await ArenaBattles::CoStart(std::move(request), battleType, previous->TabType, previous->BattleCountry,
                                   mArenaLoading);
}
