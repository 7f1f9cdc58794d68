// What follows a battle, from the music and the banner to the result popup.

#include "battle/fighters/SoulController.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/NextBattle.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/story/StoryScreens.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleScreens.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "ui/overlays/GlobalSlidingCanvas.h"
#include "ui/parts/ObjectRows.h"

namespace
{
using Enumerations::StageDifficulty;
using Enumerations::StageType;
using Enumerations::WinResult;

// Checked against wins and losses alike, so a series stops as soon as either side gets there.
constexpr int kRoundsToWin = 2;
constexpr int kStoryBattleEpilogue = 2;

// The stages on Hard whose first clear opens a kind of tier-four equipment.
struct TierFourStage
{
    int Chapter;
    int Stage;
    std::string_view Category;
};
constexpr TierFourStage kTierFourStages[] = {{1, 8, "helm"},    {2, 6, "necklace"}, {3, 6, "boots"}, {4, 6, "weapon"},
                                             {5, 7, "earring"}, {6, 7, "brace"},    {7, 7, "ring"}};

// The chapter's last stage is found from the table, not from a constant: it is the one no row of
// the same chapter exceeds in Stage. If a chapter's highest stage is 8, stage 7 fails the test,
// and a ninth stage added later moves the hint there.
bool EndsChapter(const ProtoData::StageProto& stage, int chapter, StageDifficulty difficulty)
{
    const auto comesLater = [&stage](const Shared<ProtoData::StageProto>& other) {
        return other->Chapter == stage.Chapter && other->Stage > stage.Stage;
    };
    // The cheap comparisons come first, so the whole table is scanned just for a stage of the
    // right chapter and difficulty.
    return stage.Chapter == chapter && stage.Difficulty == difficulty &&
           std::ranges::none_of(DataManager::Stages().Values(), comesLater);
}

// At most one banner plays for a stage, as the checks ask for Easy, Normal and Hard in turn and
// each row of the table has a chapter of its own. Clearing 5-7 on Hard, for example, passes
// "earring".
void HintAtWhatOpened(const ProtoData::StageProto& stage)
{
    GlobalSlidingCanvas& banner = *GlobalSlidingCanvas::Instance();
    if (EndsChapter(stage, 3, StageDifficulty::Easy))
        banner.PlayGuideClearChapterT2();
    if (EndsChapter(stage, 1, StageDifficulty::Normal))
        banner.PlayGuideClearChapterT3();
    for (const TierFourStage& opener : kTierFourStages)
    {
        if (stage.Difficulty == StageDifficulty::Hard && stage.Chapter == opener.Chapter && stage.Stage == opener.Stage)
            banner.PlayGuideClearChapterT4(opener.Category);
    }
}

// The stars are judged by the stage's row in Sweeps, from each fighter's class, element and
// whether it died, so a stage that ends through here needs such a row. The time loses its
// fraction: 59.9 seconds count as 59.
int StarMask(int stageId, const BattleRootPanel::SoulFighters& team, bool isWin, float clearTime)
{
    std::vector<ProtoData::StarSoul> souls;
    for (const Ref<SoulController>& fighter : team)
    {
        const ProtoData::SoulProto& soul = *fighter->SoulData()->Proto();
        souls.push_back({soul.eClassType, soul.Elemental, fighter->IsDead()});
    }
    return DataManager::Sweeps()[stageId]->SetupStars(souls, isWin, static_cast<int>(clearTime));
}

void PlayEndMusic(bool isWin)
{
    SoundManager::Instance()->PlayBgSound(isWin ? BgmSoundType::BattleVictory : BgmSoundType::BattleDefeat);
}

// Also after a failed end request. One that restarts the game never completes, so it does not get here.
// The team's souls as they were before the battle, in team order.
std::vector<Shared<BaseSoulData>> TeamSouls()
{
    std::vector<Shared<BaseSoulData>> souls;
    const UserData& user = *DataManager::UserData();
    // A selected team that the user's data does not hold gives an empty list.
    if (const auto team = ValueOr(user.Parties, ToText(GameInstance::NextBattleInfo()->SelectedTeam)))
    {
        for (const int id : team->SoulIDs)
        {
            // Empty places, stored as 0, and souls the user does not have are left out. The list
            // can thus be shorter than the team, and an index in it is not a place in the team:
            // {12, 0, 7} gives two souls.
            if (const auto soul = ValueOr(user.AvailableSouls, id); soul && id != 0)
                souls.push_back(soul);
        }
    }
    return souls;
}

// The modes' endings, which their entries name.
Routine EndStage(Ref<BattleRootPanel> screen, bool isWin)
{
    return screen->CoStageBattleEnded(isWin, screen->EndBanner(isWin), screen->CurrentBattle()->BattleTime);
}

// Unlike a stage's ending, this plays the banner before the request is sent. The banner stays up
// while the answer is awaited, and CoDailyDungeonBattleEnded() hides it.
Routine EndDailyDungeon(Ref<BattleRootPanel> screen, bool isWin)
{
    const Ref<Object> banner = screen->EndBanner(isWin);
    co_await screen->CoPlayAnimation(banner, true);
    co_await screen->CoDailyDungeonBattleEnded(isWin, banner);
}

// Win or lose, the epilogue is awaited and then the lobby loads; no end request is sent from here.
Routine EndStory(Ref<BattleRootPanel>, bool)
{
    co_await StoryScreens::StoryOpener(kStoryBattleEpilogue);
    BattleRootPanel::ReturnToLobby();
}

// A round plays its own music, as it alone knows whether the series is over.
Routine EndColosseum(Ref<BattleRootPanel> screen, bool isWin)
{
    screen->EndColosseumRound(isWin);
    // Makes this function a coroutine, which it must be to yield a Routine, though it has nothing
    // to wait for.
    co_return;
}

// The ending is a template argument, so each mode gets a plain function with nothing to capture.
template <auto ending>
void Ends(GameMode& mode)
{
    mode.EndBattle = ending;
}

// These constants exist for their initializers, which register the endings as the program starts
// up.
const bool kStage = GameModes::Fill(StageType::DUNGEON, &Ends<&EndStage>);
const bool kStory = GameModes::Fill(StageType::STORY, &Ends<&EndStory>);
const bool kDailyDungeon = GameModes::Fill(StageType::DAILY, &Ends<&EndDailyDungeon>);
const bool kDefence = GameModes::Fill(StageType::DEFENCE, &Ends<&EndDailyDungeon>);
const bool kColosseum = GameModes::Fill(StageType::COLOSSEUM, &Ends<&EndColosseum>);
} // namespace

void BattleRootPanel::ReturnToLobby()
{
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void BattleRootPanel::OnBattleEnded(bool isWin)
{
    BattleTimeManager::Instance()->Clear();
    // CoBattleEnded() reads the battle's info without a check, so with none set nothing follows
    // but the clearing above.
    if (GameInstance::NextBattleInfo())
        Start(CoBattleEnded(isWin));
}

// A raid passes by the modes' endings: no music, banner or request from here, just the result,
// with the boss's health cut to a whole number.
void BattleRootPanel::OnRaidBattleEnded(float bossHp, float battleTime, Shared<BattleGroup> group, int hitCount,
                                        float largestHit)
{
    BattleTimeManager::Instance()->Clear();
    BattleScreens::RaidResultOpener(static_cast<int>(bossHp), battleTime, std::move(group), hitCount, largestHit);
}

Routine BattleRootPanel::CoBattleEnded(bool isWin)
{
    const GameMode& mode = GameModes::Of(GameInstance::NextBattleInfo()->Type);
    if (mode.PlaysEndMusic)
        PlayEndMusic(isWin);
    // A mode without an ending stops here, after its music if it has any.
    if (mode.EndBattle)
        co_await mode.EndBattle(this, isWin);
}

// The order matters: the server's answer first, then whatever compares it with the stored state,
// then the banner and the story, and last the popup, whose Apply() changes that state.
Routine BattleRootPanel::CoStageBattleEnded(bool isWin, Ref<Object> banner, float clearTime)
{
    const StageRow stage = NextBattle::As<StageBattleInfo>()->Proto();
    // The current wave counts as cleared just on a win: with CurrentWave at 2, a win reports 3 and
    // a defeat 2.
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::AdventureEndRequest{.BattleToken = GameInstance::NextBattleInfo()->BattleToken,
                                             .Result = isWin ? WinResult::Win : WinResult::Lose,
                                             .ClearedWaveCount = mCurrentBattleGroup->CurrentWave + (isWin ? 1 : 0),
                                             .StarCount = StarMask(stage->ID, mSoulControllers, isWin, clearTime)});
    co_await request;
    if (!request.IsSucceeded())
        co_return ReturnToLobby();

    // The result popup merges the answer, so this is still the state before the battle.
    const Shared<OpenStageData> before = ValueOr(DataManager::UserData()->OpenStages, stage->ID);
    // A stage with no stored entry counts as not yet cleared, the same as an entry without the
    // cleared flag.
    const bool isFirstClear = isWin && !(before && before->IsCleared);
    if (isWin)
    {
        // If the answer holds no entry for this stage, no star lights up.
        const Shared<OpenStageData> after = ValueOr(request.Result().OpenStages, stage->ID);
        ShowStars(*stage, after ? after->GetStarEnableList() : std::vector<int>());
        TutorialBattleMode(FirstStageEvent::Cleared);
        AnalyticsHelper::LogStageClear(stage->Difficulty, stage->Chapter, stage->Stage, isFirstClear);
    }
    else
    {
        AnalyticsHelper::LogStageFail(stage->Difficulty, stage->Chapter, stage->Stage, false);
    }
    if (isFirstClear)
        HintAtWhatOpened(*stage);

    co_await CoPlayAnimation(banner, true);
    // The linked scene plays on the first clear alone, and a repeating run skips it so that it
    // goes on to the popup without waiting.
    if (isFirstClear && stage->StoryLink != 0 && !GameInstance::GameSave().RepeatBattle)
        co_await StoryScreens::StoryOpener(stage->StoryLink);
    banner->SetActive(false);
    // Collected in a statement of its own: the order in which a call's arguments are evaluated is
    // unspecified, so inside the call below Apply() could run before the team is read.
    std::vector<Shared<BaseSoulData>> team = TeamSouls();
    BattleScreens::StageResultOpener(request.Result().Apply(), std::move(team), isWin, true, mCurrentBattleGroup);
}

void BattleRootPanel::ShowStars(const ProtoData::StageProto& stage, const std::vector<int>& stars)
{
    // The numbers are indexes from 0, so {0, 2} lights the first and third star. Stars are
    // switched on here but not off, and at() throws on an index without an object.
    for (const int star : stars)
        mObj_Stars.at(star)->SetActive(true);
    if (stage.StageType == StageType::DUNGEON || stage.StageType == StageType::BOSS)
        InterfaceUtility::SetActive({mObjstarBgParent}, true);
}

// Expects the banner to have been played already. A failed request leads straight to the lobby,
// without a popup.
Routine BattleRootPanel::CoDailyDungeonBattleEnded(bool isWin, Ref<Object> banner)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::DailyDungeonEndRequest{.BattleToken = GameInstance::NextBattleInfo()->BattleToken,
                                                .Result = isWin ? WinResult::Win : WinResult::Lose,
                                                .ClearTimeSec = static_cast<int>(mCurrentBattleGroup->BattleTime)});
    co_await request;
    if (!request.IsSucceeded())
        co_return ReturnToLobby();

    banner->SetActive(false);
    std::vector<Shared<BaseSoulData>> team = TeamSouls();
    BattleScreens::StageResultOpener(request.Result().ApplyDailyDungeon(), std::move(team), isWin, false,
                                     mCurrentBattleGroup);
}

void BattleRootPanel::EndColosseumRound(bool isWin)
{
    // A reference into the stored info, not a copy, so the results gathered here carry over from
    // round to round.
    ColosseumBattleInfo& series = *NextBattle::As<ColosseumBattleInfo>();
    series.BattleResult.push_back(isWin);
    series.BattleGroups.push_back(mCurrentBattleGroup);
    const auto wins = std::ranges::count(series.BattleResult, true);
    const auto losses = std::ssize(series.BattleResult) - wins;

    // BattleCount still excludes the round just fought, hence the + 1. After a win and a loss it
    // stands at 1:1 and the round limit alone could end the series; another win makes it 2:1 and
    // decides it.
    if (wins >= kRoundsToWin || losses >= kRoundsToWin ||
        series.BattleCount + 1 >= ColosseumBattleInfo::TotalBattleCount)
    {
        // The series' music follows the series, not this round: if the rounds run out before the
        // second win, defeat plays.
        PlayEndMusic(wins >= kRoundsToWin);
        return BattleScreens::ColosseumResultOpener(
            std::dynamic_pointer_cast<ColosseumBattleInfo>(GameInstance::NextBattleInfo()));
    }

    PlayEndMusic(isWin);
    // Advanced before the opener runs, so that the next round is already the current one when its
    // screen opens.
    ++series.BattleCount;
    BattleScreens::ColosseumRoundOpener();
}
