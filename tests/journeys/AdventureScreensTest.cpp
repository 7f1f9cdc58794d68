#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/MainWorldMapPanel.h"
#include "adventure/stages/PopupStageResult.h"
#include "adventure/stages/PopupSweepResult.h"
#include "adventure/stages/PrepareBattleDialog.h"
#include "adventure/widgets/StageResultSoulSlot.h"
#include "battle/flows/BattleManager.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/data/records/ItemDropProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"
#include "engine/ui/UiRect.h"
#include "souls/growth/PopupSoulCollect.h"
#include "tests/support/game/BattleSceneFixture.h"
#include "tests/support/game/LobbyFixture.h"
#include "tutorial/TutorialManager.h"
#include "ui/overlays/GlobalSlidingCanvas.h"

namespace
{
constexpr int kStage1_1 = 10101011;
constexpr int kStage1_2 = 10101021;

class AdventureScreens : public LobbyFixture
{
protected:
    AdventureScreens() : LobbyFixture("veteran") {}

    static MainChapterMapPanel& ChapterMap() { return *MainWindowLinker::Instance()->ChapterMapPanel(); }
};

Shared<BaseSoulData> AnOwnedSoul()
{
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul())
            return MakeShared<BaseSoulData>(*soul);
    }
    return nullptr;
}

TEST_F(AdventureScreens, ASoulOnTheWorldMapLeadsToTheStageThatDropsIt)
{
    EnterLobby();
    MainWindowLinker::Instance()->MainWorldMapPanel()->Open();
    Player.Wait("MainWorldMapPanel/Chapter1/Card1");
    Player.Tap("MainWorldMapPanel/Chapter1/Card1");
    Player.Wait("Prepare/Start");
    const int stageId = ChapterMap().PrepareBattleDialog()->CurrentStageID();
    const auto stage = DataManager::Stages()[stageId];
    EXPECT_EQ(stage->Chapter, 1);
    const auto& drops = DataManager::AdventureItemDrops().GetWithGroupID(stage->DropGroupID);
    EXPECT_TRUE(std::ranges::any_of(drops, [](const auto& drop) {
        return drop->eMain_Type == Enumerations::RewardType::CARD_PIECE && drop->DropRate > 0;
    }));
}

TEST_F(AdventureScreens, ClosedDifficultiesAndStagesSayWhatOpensThem)
{
    EnterLobby();
    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Chapter1");
    // Hard's first stage chains to no earlier one; the stage that opens it is Normal's last in the chapter.
    Player.Tap("MainWorldMapPanel/Difficulties/Hard");
    Player.Wait(Driver::Text("Clear Normal 1-6 first."));
    EXPECT_EQ(MainWindowLinker::Instance()->MainWorldMapPanel()->CurrentDifficulty(),
              Enumerations::StageDifficulty::Easy);

    Player.Tap("MainWorldMapPanel/Difficulties/Normal");
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage5/Locked");
    Player.RunSeconds(1);
    Shot("adventure-locked-stages");
    EXPECT_TRUE(Player.IsVisible("MainChapterMapPanel/Stage2/Locked"));
    EXPECT_FALSE(Player.IsVisible("MainChapterMapPanel/Stage1/Locked")) << "the veteran has Normal 1-1 open";
    Player.Tap("MainChapterMapPanel/Stage3/Locked");
    Player.Wait(Driver::Text("Clear Normal 1-2 first."));
    EXPECT_FALSE(Player.IsVisible("Prepare/Start"));
    Player.Tap("MainChapterMapPanel/Stage1");
    Player.Wait("Prepare/Start");
}

class NewPlayersScreens : public LobbyFixture
{
protected:
    static MainChapterMapPanel& ChapterMap() { return *MainWindowLinker::Instance()->ChapterMapPanel(); }
};

TEST_F(NewPlayersScreens, TheHardestDifficultyOfAChapterWithNothingOpenIsEasy)
{
    EnterLobby();
    ChapterMap().OpenChapter(3, Enumerations::StageDifficulty::Hell);
    Player.Wait("MainChapterMapPanel/Stage1");
    EXPECT_EQ(ChapterMap().CurrentDifficulty(), Enumerations::StageDifficulty::Easy);
    EXPECT_EQ(GameInstance::GameSave().LastPlayChapterDifficulty, Enumerations::StageDifficulty::Hell)
        << "so that the next visit looks again";
    EXPECT_FALSE(Player.IsVisible("MainChapterMapPanel/PrevChapter"));
}

TEST_F(AdventureScreens, AStageWithFewerMonstersShowsNoneOfTheLastOnes)
{
    DataManager::Stages()[kStage1_2]->ShowMonsterIndexes = {0};
    EnterLobby();
    ChapterMap().OpenStage(kStage1_1);
    Player.Wait("Prepare/Info/View/Tags/Monster[2]/Name");
    const std::string third = Player.Read("Prepare/Info/View/Tags/Monster[2]/Name");
    EXPECT_FALSE(third.empty());
    Player.Tap("Prepare/Next");
    Player.WaitUntil([] { return ChapterMap().PrepareBattleDialog()->CurrentStageID() == kStage1_2; },
                     "the next stage");
    Player.RunSeconds(1);
    EXPECT_TRUE(Player.IsVisible("Prepare/Info/View/Tags/Monster"));
    EXPECT_FALSE(Player.IsVisible("Prepare/Info/View/Tags/Monster[1]"));
    Shot("adventure-info-one-monster");
}

class ResultSlots : public ScreenFixture
{
};

TEST_F(ResultSlots, TheLevelWalkStopsAtTheMaximumAndFinishes)
{
    const Shared<BaseSoulData> soul = AnOwnedSoul();
    ASSERT_NE(soul, nullptr);
    const int maxLevel = DataManager::GameSettings().GetSoulMaxLevel(*soul);
    for (const int level : {maxLevel - 1, 1})
    {
        soul->Level = level;
        soul->Exp = 0;
        const Ref<StageResultSoulSlot> slot = Make<StageResultSoulSlot>("ResultSoulSlot");
        slot->Owner().SetActive(true);
        slot->Setup(soul, std::numeric_limits<int32_t>::max(), false);
        Player.WaitUntil([&] { return slot->IsAnimationDone(); }, "the experience bar", 3);
        EXPECT_EQ(Player.Read("Level"), Format("Lv.{0}", maxLevel)) << "from level " << level;
        EXPECT_EQ(Player.Read("Exp/Label"), "100%");
        slot->Owner().Destroy();
        Player.RunFrames(1);
    }
}
class StageResults : public BattleSceneFixture
{
protected:
    StageResults() : BattleSceneFixture("veteran") {}
};

// The raid boss is answered before the result goes on to what would lead away from it, such as a lesson.
TEST_F(StageResults, ADiscoveredRaidIsAnsweredBeforeTheResultGoesOn)
{
    GameInstance::GameSave().RepeatBattle = false;
    StartStage(kStage1_1);
    WaitForWave(0);
    auto outcome = MakeShared<NetworkMessages::BattleEndResponse::ApplyResult>();
    outcome->RaidData = MakeShared<RaidData>(RaidData{.ProtoID = DataManager::Raids().Values().front()->ID});
    outcome->FirstGetSoul = true;
    // The last step of the result hands this over, so it shows that the result got past the raid's guide.
    TutorialManager& tutorials = *TutorialManager::Instance();
    tutorials.IsDelayShowPopupCheck = true;
    const Ref<PopupStageResult> popup = BattleWindowLinker::Instance()->StageResultPopup();
    popup->Open(outcome, {}, true, true, BattleManager::Instance()->BattleGroups().at(0));
    // The boss is announced over the result, which waits for the answer.
    Player.Wait("RaidFound/Discover/Frame/Later");
    Player.RunSeconds(5);
    Shot("stage-result-raid-found");
    EXPECT_TRUE(tutorials.IsDelayShowPopupCheck) << "the result went on under the raid boss";
    Player.Tap("RaidFound/Discover/Frame/Later");
    Player.WaitUntil([&] { return !tutorials.IsDelayShowPopupCheck; }, "the end of the result", 5);
    EXPECT_TRUE(tutorials.IsFirstGetSoul);
    Player.Tap("PopupStageResult_renewal/Lobby");
    Player.WaitUntil(GameInstance::IsInSceneTransition, "the way to the lobby", 2);
    EXPECT_EQ(GameInstance::NextBattleInfo(), nullptr);
}

// The battle's statistics, opened from its result, keep the sliding banners away from their title and close button.
TEST_F(StageResults, TheStatisticsHoldTheBannersBackAsTheResultDoes)
{
    GameInstance::GameSave().RepeatBattle = false;
    StartStage(kStage1_1);
    WaitForWave(0);
    auto outcome = MakeShared<NetworkMessages::BattleEndResponse::ApplyResult>();
    BattleWindowLinker::Instance()->StageResultPopup()->Open(outcome, {}, true, true,
                                                             BattleManager::Instance()->BattleGroups().at(0));
    Player.Tap("PopupStageResult_renewal/Details");
    Player.Wait("PopupBattleDetailInfo/Close", 5);
    GlobalSlidingCanvas::Instance()->QueuePlayGuideMessage("Achievement reached");
    Player.RunSeconds(2);
    EXPECT_FALSE(Player.IsVisible(Driver::Text("Achievement reached")));
    Shot("stage-result-statistics");
    // A window that does not hold them back lets the banner through.
    BattleWindowLinker::Instance()->BattleDetailInfo()->HoldsBanners = false;
    Player.Wait(Driver::Text("Achievement reached"), 10);
}

// Closes the new-soul popups that come one after the other, and says how many there were.
int CloseNewSoulPopups(Driver& player)
{
    int shown = 0;
    for (player.RunSeconds(3); player.IsVisible("PopupSoulCollectComplete/Close"); player.RunSeconds(1))
    {
        ++shown;
        player.Tap("PopupSoulCollectComplete/Close");
    }
    return shown;
}

TEST_F(StageResults, EachNewSoulIsShownAndTheResultWaitsForIt)
{
    GameInstance::GameSave().RepeatBattle = false;
    StartStage(kStage1_1);
    WaitForWave(0);
    auto outcome = MakeShared<NetworkMessages::BattleEndResponse::ApplyResult>();
    outcome->list_NewSouls = {AnOwnedSoul(), AnOwnedSoul()};
    TutorialManager& tutorials = *TutorialManager::Instance();
    tutorials.IsDelayShowPopupCheck = true;
    BattleWindowLinker::Instance()->StageResultPopup()->Open(outcome, {}, true, true,
                                                             BattleManager::Instance()->BattleGroups().at(0));
    Player.Wait("PopupSoulCollectComplete/Close", 10);
    Shot("stage-result-new-soul");
    EXPECT_TRUE(tutorials.IsDelayShowPopupCheck) << "the result waits for the popup";
    EXPECT_EQ(CloseNewSoulPopups(Player), 2);
    Player.WaitUntil([&] { return !tutorials.IsDelayShowPopupCheck; }, "the end of the result", 5);
}

class SweepResults : public ScreenFixture
{
protected:
    SweepResults() : ScreenFixture("veteran") {}
};

TEST_F(SweepResults, EachNewSoulIsShown)
{
    auto outcome = MakeShared<NetworkMessages::AdventureSweepResponse::ApplyResult>();
    outcome->list_NewSouls = {AnOwnedSoul()};
    Make<PopupSweepResult>("PopupSweepResult")->Open(outcome, 1, kStage1_1);
    EXPECT_EQ(CloseNewSoulPopups(Player), 1);
    EXPECT_TRUE(Player.IsVisible("PopupSweepResult/Close"));
}
} // namespace

// Where the running lesson's frame is on the screen.
Rect LessonFrame(int step)
{
    const Ref<Object> frame = TutorialManager::Instance()->Owner().FindDeep(Format("FIRST_LOGIN/{0}/highlight", step));
    return frame ? frame->Get<UiRect>()->ScreenRect() : Rect{};
}

Vec2 CentreOf(const Object& window, std::string_view control)
{
    return window.FindDeep(control)->Get<UiRect>()->ScreenRect().Center();
}

TEST_F(NewPlayersScreens, OnAWideScreenTheMapsFillItAndTheLessonFramesStayOnTheirButtons)
{
    Player.Resize(2560, 1080);
    EnterLobby();
    Player.WaitUntil([] { return Lessons::Instance()->IsTutorialRunning(); }, "the summon lesson", 10);
    TutorialManager::Instance()->CleanUp();
    TutorialManager::Instance()->StartTutorial(TUTORIAL_TARGET::FIRST_LOGIN);
    const std::string adventure = Driver::Text("Tap Adventure to set out.");
    for (int tap = 0; tap < 20 && !Player.IsVisible(adventure); ++tap)
    {
        Player.RunSeconds(0.8f);
        Player.Tap(Vec2(1280, 700));
    }
    Player.Wait(adventure);
    Player.Tap("Adventure");
    Player.Wait(Driver::Text("Tap the first chapter."));
    Player.RunSeconds(1);
    const Object& worldMap = MainWindowLinker::Instance()->MainWorldMapPanel()->Owner();
    const Rect map = worldMap.FindDeep("Map")->Get<UiRect>()->ScreenRect();
    EXPECT_NEAR(worldMap.FindDeep("Map/Design/Art")->Get<UiRect>()->ScreenRect().Width(), map.Width(), 1)
        << "no bars beside the map";
    EXPECT_TRUE(LessonFrame(2).Contains(CentreOf(worldMap, "Chapter1")));

    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait(Driver::Text("Tap the first stage."));
    Player.RunSeconds(1);
    Shot("adventure-wide-lesson-stage");
    EXPECT_TRUE(LessonFrame(5).Contains(CentreOf(ChapterMap().Owner(), "Stage1")));
}
