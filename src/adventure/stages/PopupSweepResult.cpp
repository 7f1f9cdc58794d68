/*
 * Shows what a run of sweeps gave and merges it into the player's data step by step. Open hides
 * the level display, opens the window and starts CoWaitForResult, which queues the rewards, merges
 * the account's part and then waits for CoSetupSoulsExp to play the team's bars. New souls, the
 * refresh of the lobby and the team, and a possible tutorial follow in that order. The merges are
 * placed between the display steps, so moving one changes which values the player sees.
 */
#include "adventure/stages/PopupSweepResult.h"

#include "adventure/stages/PrepareBattleDialog.h"
#include "adventure/stages/StageRewardList.h"
#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/app/GameInstance.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/lobby/LobbyOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/LevelDigits.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(PopupSweepResult);

namespace
{
// The popup's own entrance plays before the first reward.
constexpr float kSecondsBeforeRewards = 0.3f;
} // namespace

void PopupSweepResult::Describe(Members<PopupSweepResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_SweepCount)).Field(NAMED(mText_CurrentLevel)).Field(NAMED(mText_NextLevel));
    m.Field(NAMED(mAccountExp)).Field(NAMED(mText_Exp)).Field(NAMED(mResultSoulSlots)).Field(NAMED(mScrollView));
    m.Optional(NAMED(mPrepareDialog)).Field(NAMED(mShiny_RankUp)).Field(NAMED(mObj_NextLevel));
    m.Optional(NAMED(mLevelDigits));
}

WindowResult<> PopupSweepResult::Open(Outcome outcome, int sweepCount, int stageId)
{
    // Hidden before the window opens, so that nothing from an earlier result shows;
    // CoWaitForResult turns the parts back on as it fills them.
    mText_CurrentLevel->Owner().SetActive(false);
    mAccountExp->Owner().SetActive(false);
    mObj_NextLevel->SetActive(false);
    mShiny_RankUp->SetActive(false);
    const WindowResult<> result = OpenWindow();
    mText_SweepCount->SetText(StringTable::GetFormatString(StringConstants::SWEEP_COUNT, {{"Count", sweepCount}}));
    if (const auto stage = DataManager::Stages().Find(stageId))
        AnalyticsHelper::LogStageSweep(stage->Difficulty, stage->Chapter, stage->Stage, sweepCount, false);
    Start(CoWaitForResult(std::move(outcome)));
    return result;
}

// Takes the outcome by value, because the routine goes on after Open has returned and must keep
// its own hold on it.
Routine PopupSweepResult::CoWaitForResult(Outcome outcome)
{
    std::vector<StageItemRepresentation> rewards;
    for (const ItemRepresentation& item : outcome->NormalItems)
        rewards.push_back({item, false, item.MonthUserType});
    mScrollView->ShowRowInTurn(std::move(rewards), kSecondsBeforeRewards);

    UserData& user = *DataManager::UserData();
    mText_CurrentLevel->Owner().SetActive(true);
    mAccountExp->Owner().SetActive(true);
    // Must be read before ApplyUserData: the same AccountLevel is shown as the old level here and
    // as the new one just after the merge.
    mText_CurrentLevel->SetText(InterfaceUtility::FormatLevel(user.AccountLevel));
    outcome->ApplyUserData();
    mText_NextLevel->SetText(InterfaceUtility::FormatLevel(user.AccountLevel));
    const int needed = user.TotalExpRequired();
    // With 30 of 120 experience the bar fills to 0.25; the cast keeps the integer division from
    // giving 0. When nothing more is required, the bar is full.
    const float fraction = needed > 0 ? static_cast<float>(user.Exp) / needed : 1;
    mAccountExp->SetFillAmount(fraction);
    mText_Exp->SetText(ToText(fraction, "P0"));

    if (outcome->AccountLevelUp)
    {
        mShiny_RankUp->SetActive(true);
        mObj_NextLevel->SetActive(true);
        if (mLevelDigits)
            mLevelDigits->Show(user.AccountLevel);
    }

    co_await CoSetupSoulsExp(outcome);
    // One popup at a time: each new soul waits until the one before it is done.
    for (const Shared<BaseSoulData>& soul : outcome->list_NewSouls)
        co_await PopupManager::NewSoulOpener(soul);
    LobbyOpeners::Refresh();
    if (mPrepareDialog)
        mPrepareDialog->RefreshTeamInfo(GameInstance::GameSave().StageTeamIndex);

    if (outcome->AccountLevelUp)
    {
        using enum TUTORIAL_TARGET;
        Lessons& tutorials = *Lessons::Instance();
        // The order is the priority: only the first available lesson starts, and the others are
        // left alone.
        for (const TUTORIAL_TARGET target : {OPEN_PIECE_TEMPLE_1, OPEN_JOB_TEMPLE_1, OPEN_ATTRIBUTE_TEMPLE_1,
                                             OPEN_ARENA_1, OPEN_INFINITY_TOWER, OPEN_DISPATCH, OPEN_COLOSSEUM})
        {
            if (!tutorials.CheckTutorialAvailable(target))
                continue;
            // Set before the tutorial starts, so that it is in place however soon the lesson ends.
            // It uses this popup, which therefore has to exist until then.
            tutorials.EndAction = [this] {
                CloseWindow();
                WindowManager::Instance()->GotoRootPanel();
            };
            if (target == OPEN_PIECE_TEMPLE_1)
                AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_temple"));
            if (target == OPEN_ARENA_1)
                AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_arena"));
            if (target == OPEN_COLOSSEUM)
                AttributionHelper::TrackEvent(AttributionHelper::TokenOf("tutorial_colosseum"));
            tutorials.StartTutorial(target);
            break;
        }
    }
}

Routine PopupSweepResult::CoSetupSoulsExp(Outcome outcome)
{
    const UserData& user = *DataManager::UserData();
    // Parties are keyed by text counting from 1, so index 0 looks up "1". A missing team leaves
    // every slot hidden.
    const Shared<PartyData> team = ValueOr(user.Parties, ToText(GameInstance::GameSave().StageTeamIndex + 1));
    for (int place = 0; place < std::ssize(mResultSoulSlots); ++place)
    {
        // An id of 0 is an empty place, and places beyond the team's list are treated the same
        // way.
        const int id = team && place < std::ssize(team->SoulIDs) ? team->SoulIDs[place] : 0;
        const Shared<BaseSoulData> soul = id != 0 ? ValueOr(user.AvailableSouls, id) : nullptr;
        mResultSoulSlots[place]->Owner().SetActive(soul != nullptr);
        // A soul that the answer gives no experience for shows its bar as it stands.
        if (soul)
            mResultSoulSlots[place]->Setup(soul, ValueOr(outcome->SoulExp, id, 0), false);
    }
    // The bars run together, so waiting for them in turn takes only as long as the slowest. Hidden
    // slots pass at once; without that test an empty place could hold up the routine.
    for (const Ref<StageResultSoulSlot>& slot : mResultSoulSlots)
        co_await Until([slot] { return !slot->Owner().IsActive() || slot->IsAnimationDone(); });
    // Merged only after the bars have stopped, as the slots were set up with the souls from before
    // the merge and the experience gained.
    outcome->ApplyPartySouls();
}
