/*
 * Drives the adventure screens the way a player would and checks both what is visible and the
 * state behind it. Fixtures supply an account and a driver named Player, and tests reach windows
 * through AdventureOpeners or BattleWindowLinker, or build a single widget with Make. A typical
 * test opens a window, taps or waits by object path, then compares the screen with rows from
 * DataManager. Those rows, the game save and the TutorialManager flags are shared state, so a test
 * changes them before the step that reads them. Battle results are not played out: a hand-made
 * outcome goes straight to the popup's Open.
 */
#include "adventure/AdventureOpeners.h"
#include "adventure/stages/ChapterClearRewardButton.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/MainWorldMapPanel.h"
#include "adventure/stages/PopupAccountLevelUp.h"
#include "adventure/stages/PopupStageResult.h"
#include "adventure/stages/PopupSweepResult.h"
#include "adventure/stages/PrepareBattleDialog.h"
#include "adventure/stages/PrepareBattleHelperFriendSlot.h"
#include "adventure/stages/StageRewardList.h"
#include "adventure/widgets/StageMonsterViewer.h"
#include "adventure/widgets/StageResultSoulSlot.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemDropProto.h"
#include "core/data/records/StageProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/MonthRewardType.h"
#include "core/state/PartyData.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "devserver/Server.h"
#include "engine/gfx/Sprite.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRect.h"
#include "souls/growth/PopupSoulCollect.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "tests/support/game/BattleSceneFixture.h"
#include "tests/support/game/LobbyFixture.h"
#include "tutorial/TutorialManager.h"
#include "ui/controls/TabGroup.h"
#include "ui/overlays/GlobalSlidingCanvas.h"
#include "ui/tooltips/ToolTipElement.h"

namespace
{
constexpr int kStage1_1 = 10101011;
constexpr int kStage1_2 = 10101021;

// The expectations lean on the state of the "veteran" account, such as its owned souls, its team
// and which stages it has open, so a change to that account's data can break tests here without
// any change to the screens.
class AdventureScreens : public LobbyFixture
{
protected:
    AdventureScreens() : LobbyFixture("veteran") {}

    // Dereferences the opener's panel directly, so callers enter the lobby first.
    static MainChapterMapPanel& ChapterMap() { return *AdventureOpeners::ChapterMapPanel(); }
};

Shared<BaseSoulData> AnOwnedSoul()
{
    // Takes the first soul that is really owned, since AvailableSouls also holds entries for which
    // HasSoul is false. The result is a new BaseSoulData, so a test can set its Level and Exp
    // without changing the user's own entry. With no owned soul the result is null, which callers
    // that need one must check.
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
    AdventureOpeners::MainWorldMapPanel()->Open();
    Player.Wait("MainWorldMapPanel/Chapter1/Card1");
    Player.Tap("MainWorldMapPanel/Chapter1/Card1");
    Player.Wait("Prepare/Start");
    // The dialog itself is asked which stage it opened, so the test does not depend on which soul
    // the first card shows or which stage the map picks for it.
    const int stageId = ChapterMap().PrepareBattleDialog()->CurrentStageID();
    const auto stage = DataManager::Stages()[stageId];
    EXPECT_EQ(stage->Chapter, 1);
    const auto& drops = DataManager::AdventureItemDrops().GetWithGroupID(stage->DropGroupID);
    // A soul piece listed with a drop rate of zero would never fall, so the row must name a card
    // piece and also have a positive rate.
    EXPECT_TRUE(std::ranges::any_of(drops, [](const auto& drop) {
        return drop->eMain_Type == Enumerations::RewardType::CARD_PIECE && drop->DropRate > 0;
    }));
}

TEST_F(AdventureScreens, ClosedDifficultiesSayWhatOpensThemAndClosedStagesTakeNoTap)
{
    EnterLobby();
    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Chapter1");
    // Hard's first stage chains to no earlier one; the stage that opens it is Normal's last in the chapter.
    Player.Tap("MainWorldMapPanel/Difficulties/Hard");
    Player.Wait(Driver::Text("Clear Normal 1-6 first."));
    // The tap on the closed difficulty must leave the selection where it was, not only show the
    // message.
    EXPECT_EQ(AdventureOpeners::MainWorldMapPanel()->CurrentDifficulty(), Enumerations::StageDifficulty::Easy);

    Player.Tap("MainWorldMapPanel/Difficulties/Normal");
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage5/Locked");
    // Gives the panel time to settle before the picture is taken and the locks are read.
    Player.RunSeconds(1);
    Shot("adventure-locked-stages");
    EXPECT_TRUE(Player.IsVisible("MainChapterMapPanel/Stage2/Locked"));
    EXPECT_FALSE(Player.IsVisible("MainChapterMapPanel/Stage1/Locked")) << "the veteran has Normal 1-1 open";
    // A closed stage takes no tap: it neither opens nor says anything.
    Player.Tap("MainChapterMapPanel/Stage3");
    // The two checks below are for things that must not appear, so time has to pass first; checked
    // at once, they would pass even if a popup were about to open.
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible(Driver::Text("Clear Normal 1-2 first.")));
    EXPECT_FALSE(Player.IsVisible("Prepare/Start"));

    // The cost is written in plain digits.
    Shared<ProtoData::StageProto> first;
    // Finds Normal 1-1 by its fields rather than by a fixed id. The row is shared with the game's
    // own table, so changing it below changes what the dialog reads.
    for (const auto& [id, stage] : DataManager::Stages())
    {
        if (stage->Chapter == 1 && stage->Stage == 1 && stage->Difficulty == Enumerations::StageDifficulty::Normal)
            first = stage;
    }
    ASSERT_TRUE(first);
    // Sets a four-digit cost and keeps the old one in a single step. Four digits are needed
    // because a smaller number would look the same with or without a thousands separator: 1200
    // must not read as 1,200.
    const int cost = std::exchange(first->BattlePoint, 1200);
    Player.Tap("MainChapterMapPanel/Stage1");
    Player.Wait("Prepare/Start");
    EXPECT_EQ(Player.Read("Prepare/Cost/Label"), "1200");
    // The stage table outlives the dialog, so the real cost goes back into the row.
    first->BattlePoint = cost;
}

TEST_F(AdventureScreens, StageMarkersShowTheirDifficultyOrBossAndTheFrontierIsLit)
{
    using Enumerations::StageDifficulty;
    EnterLobby();
    // The veteran has cleared every Easy stage and has only Normal 1-1 open.
    struct Case
    {
        // Easy 1-6 and Normal 1-6 both expect the boss marker, so a boss stage shows that instead
        // of the marker of its difficulty.
        StageDifficulty Difficulty;
        int Stage;
        const char* Marker;
        const char* Highlight; // empty: not the frontier
    };
    const Case cases[] = {
        {StageDifficulty::Easy, 1, "stage_easy", ""},
        {StageDifficulty::Easy, 6, "stage_boss", ""},
        {StageDifficulty::Normal, 1, "stage_normal", "stage_normal_selected"},
        {StageDifficulty::Normal, 2, "stage_normal", ""},
        {StageDifficulty::Normal, 6, "stage_boss", ""},
    };
    for (const Case& test : cases)
    {
        // Each case opens the chapter afresh at its difficulty, so the markers of one case must
        // replace those of the case before it on the same panel.
        ChapterMap().OpenChapter(1, test.Difficulty);
        Player.Wait("MainChapterMapPanel/Stage1");
        Player.RunSeconds(0.5f);
        const std::string button = Format("Stage{0}", test.Stage);
        const std::string where = Format("{0} {1}", static_cast<int>(test.Difficulty), test.Stage);
        const auto& marker = Below<Image>(button, "Marker");
        // Asserted rather than expected, because the next line reads the sprite's name and a
        // missing sprite would be a null dereference.
        ASSERT_TRUE(marker.GetSprite()) << where;
        EXPECT_EQ(marker.GetSprite()->Name, test.Marker) << where;
        // Only the row for Normal 1-1 names a highlight sprite. For that row the highlight and the
        // glow must be visible and the sprite name is compared too; for the others both must be
        // hidden and there is no name to compare.
        const bool isFrontier = *test.Highlight != 0;
        EXPECT_EQ(Player.IsVisible("MainChapterMapPanel/" + button + "/Highlight"), isFrontier) << where;
        EXPECT_EQ(Player.IsVisible("MainChapterMapPanel/" + button + "/Glow"), isFrontier) << where;
        if (isFrontier)
            EXPECT_EQ(Below<Image>(button, "Highlight").GetSprite()->Name, test.Highlight) << where;
    }
    Shot("adventure-chapter-frontier");
}

TEST_F(AdventureScreens, ThePreparationShowsTheStagesElementOnItsTeamAndTheLeadersSkillInASlot)
{
    EnterLobby();
    ChapterMap().OpenStage(kStage1_1);
    Player.Wait("Prepare/Start");
    const auto stage = DataManager::Stages()[kStage1_1];
    EXPECT_EQ(The<Image>("Prepare/Frame/Header/Attribute").GetSprite(),
              StaticResourceManager::Instance()->AttributeSprites[stage->ElementalType]);

    // Each soul of the team says whether it is strong or weak against the stage's element.
    const auto& team = Below<TeamSoulSlotList>("Prepare", "TeamSlots");
    // Counts the filled places. Empty places are skipped in the loop, so without this count a team
    // list that showed no souls at all would pass.
    int shown = 0;
    for (int place = 0; place < PartyData::kSlotCount; ++place)
    {
        const Shared<BaseSoulData> soul = team.SoulAt(place);
        if (!soul)
            continue;
        ++shown;
        // The sign carries the answer: above zero is strong, below zero is weak, and zero expects
        // both marks to be hidden.
        const int advantage = StatusHelper::IsStronger(soul->Proto()->Elemental, stage->ElementalType);
        // Places count from 0 in the code but from 1 in the object names, so place 0 is looked up
        // as Place1.
        const std::string slot = Format("Prepare/TeamSlots/Place{0}/Soul", place + 1);
        EXPECT_EQ(Player.IsVisible(slot + "/Strong"), advantage > 0) << slot;
        EXPECT_EQ(Player.IsVisible(slot + "/Weak"), advantage < 0) << slot;
    }
    EXPECT_GT(shown, 0);
    const Shared<BaseSoulData> leader = team.SoulAt(0);
    // The leader is the soul at place 0, and the next line dereferences it, so an empty first
    // place has to end the test here.
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(Below<SkillSlot>("Prepare", "LeaderSkill").LeaderProto(), leader->LeaderSkill());

    // The team chosen in the formation window is the one the dialog moves to, and both models give way meanwhile.
    ChapterMap().PrepareBattleDialog()->OnTeamSettingButton();
    Player.Wait("PanelTeamSetting/Teams/Team3");
    // While the formation window is open the viewer must hold no stage. The same stage is expected
    // again once the window has closed.
    EXPECT_EQ(StageMonsterViewer::Instance()->ShownStage(), nullptr);
    Player.Tap("PanelTeamSetting/Teams/Team3");
    Player.Back();
    Player.WaitUntilGone("PanelTeamSetting/Teams");
    Player.RunSeconds(0.5f);
    // The save counts teams from 0, so the button Team3 gives index 2. The dialog's own tab group
    // must agree with it, which shows that the choice made in the other window reached the dialog.
    EXPECT_EQ(GameInstance::GameSave().StageTeamIndex, 2);
    EXPECT_EQ(Below<TabGroup>("Prepare", "Teams").CurrentIndex, 2) << "the chooser shows team 3";
    EXPECT_EQ(StageMonsterViewer::Instance()->ShownStage(), stage) << "the stage's monsters come back";
    Shot("adventure-preparation-team-3");

    // The drops' tab takes the stage's monsters down, and the details' tab opens the stage's information again.
    Player.Tap("Prepare/DropsTab");
    EXPECT_EQ(StageMonsterViewer::Instance()->ShownStage(), nullptr);
    EXPECT_TRUE(Player.IsVisible("Prepare/DropsPage"));
    Player.Tap("Prepare/DetailsTab");
    EXPECT_EQ(StageMonsterViewer::Instance()->ShownStage(), stage);
    EXPECT_FALSE(Player.IsVisible("Prepare/DropsPage"));
    // The helper has a page of its own, and every opening starts on the team's.
    Player.Tap("Prepare/HelperTab");
    EXPECT_TRUE(Player.IsVisible("Prepare/Helper"));
    Shot("adventure-preparation-helper");
    // Opens the preparation again while the helper's page is still showing, which is the state
    // that would leak into the next opening if the page were not reset.
    ChapterMap().OpenPrepareBattle(kStage1_1);
    Player.RunFrames();
    EXPECT_TRUE(Player.IsVisible("Prepare/TeamSlots"));
    EXPECT_FALSE(Player.IsVisible("Prepare/Helper"));
}

TEST_F(AdventureScreens, ThePowerWarningWeighsTheTeamWithItsSynergies)
{
    EnterLobby();
    ChapterMap().OpenStage(kStage1_1);
    Player.Wait("Prepare/Start");
    const auto& slots = Below<TeamSoulSlotList>("Prepare", "TeamSlots");
    std::vector<Shared<BaseSoulData>> team;
    // Sums each soul's power on its own, without anything that comes from the team as a whole, to
    // compare with the team's power below.
    int bare = 0;
    for (int place = 0; place < PartyData::kSlotCount; ++place)
    {
        if (const Shared<BaseSoulData> soul = slots.SoulAt(place))
        {
            team.push_back(soul);
            bare += StatusHelper::GetBattlePower(*soul);
        }
    }
    const int withSynergies = StatusHelper::GetTeamBattlePower(team);
    // The cases below need a gap between the two figures. If they were equal, a warning that
    // ignored synergies would give the same answers as one that counts them.
    ASSERT_GT(withSynergies, bare) << "the veteran's team has a synergy";
    GameInstance::GameSave().AutoGameReStart = false;
    struct Case
    {
        int Recommended;
        bool Warns;
    };
    // Between the bare sum and the team's power with its synergies the team is the stronger.
    const Case cases[] = {{withSynergies - 1, false}, {withSynergies, true}, {bare, false}};
    // With a bare sum of 900 and a team power of 1000, the recommendations are 999, 1000 and 900.
    // Only 1000 warns, so a team that merely equals the recommendation is still warned. The 999
    // case separates the two ways of weighing, since the bare sum of 900 would fall short of it.
    for (const Case& test : cases)
    {
        // The dialog stays open across the cases, so the new figure has to be read from the row
        // when Start is tapped, not remembered from the opening.
        DataManager::Stages()[kStage1_1]->RecommendedBattlePower = static_cast<float>(test.Recommended);
        // A start that goes through is refused, so that the dialog stays.
        if (!test.Warns)
            Game.Server().Stage("/adventure/start", {.What = DevServer::Fault::Refuse, .Text = "InvalidStageId"});
        Player.Tap("Prepare/Start");
        Player.RunSeconds(0.5f);
        EXPECT_EQ(Player.IsVisible("GeneralPopup/No"), test.Warns) << test.Recommended;
        if (test.Warns)
        {
            // Declining leaves the player in the dialog, ready for the next case, and no request
            // needs to be refused.
            Player.Tap("GeneralPopup/No");
            Player.WaitUntilGone("GeneralPopup/No");
            continue;
        }
        // The refused start raises a message with an OK button. It has to be gone before the next
        // case, or it would stand in the way of the next tap on Start.
        Player.Tap(Driver::Text("OK"));
        Player.WaitUntilGone(Driver::Text("OK"));
    }
}

// Needs only a single widget and the loaded data tables, so it does without the lobby.
class HelperCards : public ScreenFixture
{
};

TEST_F(HelperCards, AHelpersActiveAndPassiveSkillsOfferTheirTooltipAndItsLeaderSkillNone)
{
    const Ref<FriendSkillSlot> slot = Make<FriendSkillSlot>("FriendSkillSlot");
    const auto active = DataManager::Skills().Values().front();
    const auto passive = DataManager::Passives().Values().front();
    const auto leader = DataManager::LeaderSkills().Values().front();
    // The same slot is given three kinds of skill in turn, so each step also shows that nothing of
    // the previous kind remains: after the passive skill it must no longer call itself active.
    slot->SetSkill(active);
    EXPECT_TRUE(slot->IsTootipAvailable());
    EXPECT_TRUE(slot->IsActiveSkill());
    EXPECT_EQ(slot->GetActiveSkillProto(), active);
    slot->SetSkill(passive);
    EXPECT_TRUE(slot->IsTootipAvailable());
    EXPECT_FALSE(slot->IsActiveSkill());
    EXPECT_EQ(slot->GetPassiveSkillProto(), passive);
    slot->SetSkill(leader);
    EXPECT_FALSE(slot->IsTootipAvailable()) << "a leader skill has no tooltip here";
    // The slot keeps no record of the leader skill it was given, so both the getter and the kind
    // check answer as if there were none.
    EXPECT_EQ(slot->GetLeaderSkillProto(), nullptr);
    EXPECT_FALSE(slot->IsLeaderSkill());
    EXPECT_TRUE(slot->Get<ToolTipElement>()) << "a finger on the slot asks for the tooltip";
}

// Uses the fixture's default account instead of the veteran, for tests that need a player who has
// hardly opened anything.
class NewPlayersScreens : public LobbyFixture
{
protected:
    static MainChapterMapPanel& ChapterMap() { return *AdventureOpeners::ChapterMapPanel(); }
};

TEST_F(NewPlayersScreens, TheHardestDifficultyOfAChapterWithNothingOpenIsEasy)
{
    EnterLobby();
    ChapterMap().OpenChapter(3, Enumerations::StageDifficulty::Hell);
    Player.Wait("MainChapterMapPanel/Stage1");
    // The panel falls back from Hell to Easy when the chapter has nothing open, but the saved
    // difficulty below stays Hell. The shown and the remembered difficulty may therefore differ,
    // and code that reads one must not assume the other.
    EXPECT_EQ(ChapterMap().CurrentDifficulty(), Enumerations::StageDifficulty::Easy);
    EXPECT_EQ(GameInstance::GameSave().LastPlayChapterDifficulty, Enumerations::StageDifficulty::Hell)
        << "so that the next visit looks again";
    EXPECT_FALSE(Player.IsVisible("MainChapterMapPanel/PrevChapter"));
}

TEST_F(AdventureScreens, AStageWithFewerMonstersShowsNoneOfTheLastOnes)
{
    // Leaves stage 1-2 with a single monster and is done before the lobby is entered, so the
    // dialog never sees the longer list.
    DataManager::Stages()[kStage1_2]->ShowMonsterIndexes = {0};
    EnterLobby();
    ChapterMap().OpenStage(kStage1_1);
    // Indexes in a path count from 0, with the plain name for the first match, so Monster[2] is
    // the third tag. Stage 1-1 has to show at least three for the move to 1-2 to have something to
    // clear away.
    Player.Wait("Prepare/Info/Tags/Monster[2]/Name");
    const std::string third = Player.Read("Prepare/Info/Tags/Monster[2]/Name");
    EXPECT_FALSE(third.empty());
    Player.Tap("Prepare/Next");
    // Waits for the dialog's own stage id to change, because the tags of the old stage could still
    // be on screen just after the tap.
    Player.WaitUntil([] { return ChapterMap().PrepareBattleDialog()->CurrentStageID() == kStage1_2; },
                     "the next stage");
    Player.RunSeconds(1);
    EXPECT_TRUE(Player.IsVisible("Prepare/Info/Tags/Monster"));
    EXPECT_FALSE(Player.IsVisible("Prepare/Info/Tags/Monster[1]"));
    Shot("adventure-info-one-monster");
}

TEST_F(AdventureScreens, AStageThatNamesNoBackgroundShowsTheDialogsOwn)
{
    DataManager::Stages()[kStage1_1]->ResourceImage = "wickwood_b";
    // One stage names a picture and the next names none, so moving between them goes through the
    // case where an earlier picture has to be dropped.
    DataManager::Stages()[kStage1_2]->ResourceImage.clear();
    EnterLobby();
    ChapterMap().OpenStage(kStage1_1);
    Player.Wait("Prepare/Info/View/Background");
    const Ref<RawImage> background =
        ChapterMap().PrepareBattleDialog()->Owner().FindDeep("Info/View/Background")->Get<RawImage>();
    // The picture must really have arrived first. Otherwise the null check at the end would also
    // pass for a picture that was never loaded.
    Player.WaitUntil([&] { return background->GetTexture() != nullptr; }, "the stage's picture");
    Player.Tap("Prepare/Next");
    Player.WaitUntil([] { return ChapterMap().PrepareBattleDialog()->CurrentStageID() == kStage1_2; },
                     "the next stage");
    EXPECT_EQ(background->GetTexture(), nullptr);
}

// These widgets are built alone, so short paths such as "Level" or "Exp/Label" are enough to find
// their parts.
class ResultSlots : public ScreenFixture
{
};

// The balloons stand along the bar at their share of its scale, measured from the bar's left end.
TEST_F(ResultSlots, ChapterRewardBalloonsStandAtTheirShareOfTheBar)
{
    using Enumerations::StageDifficulty;
    Shared<ProtoData::ChapterClearRewardProto> row;
    for (const auto& [group, rows] : DataManager::ChapterClearRewards())
    {
        // Keeps the first Easy row of chapter 1; the check for an empty row stops a later match
        // from replacing it.
        if (const auto candidate = rows.Find(StageDifficulty::Easy); candidate && candidate->Chapter == 1 && !row)
            row = candidate;
    }
    ASSERT_TRUE(row);
    ASSERT_EQ(row->Values.size(), 3u);
    // The star counts are about to be overwritten with 10, 20 and 30 in the shared row, so the
    // real values are kept and put back at the end of the test.
    const auto kept = row->Values;
    for (int index = 0; index < 3; ++index)
        row->Values[index].StarCount = 10 * (index + 1);
    // Forgets any rewards already taken for chapter 1, so that a balloon's state depends on the
    // stars alone.
    DataManager::UserData()->ChapterRewards.erase(1);

    const Ref<ChapterClearRewardButton> bar = Make<ChapterClearRewardButton>("ChapterRewardBar");
    bar->Setup(1, StageDifficulty::Easy, 20);
    Player.RunFrames(1);
    const Object& balloons = *bar->Owner().FindDeep("Balloons");
    const float barLeft = bar->Owner().FindDeep("Progress")->Get<UiRect>()->ScreenRect().Min.x;
    std::vector<Ref<ChapterRewardListCell>> cells;
    for (const Ref<Object>& child : balloons.Children())
    {
        // Inactive children are not on show and would spoil both the count of three and the match
        // between index and balloon.
        if (child->IsActive())
            cells.push_back(child->Get<ChapterRewardListCell>());
    }
    ASSERT_EQ(cells.size(), 3u);
    const struct
    {
        // The scale ends at 30 stars and the last balloon stands at 284, so 10 stars stand at 284
        // * 10 / 30 = 94.67 and 20 stars at 189.33. With 20 stars earned, the balloons for 10 and
        // 20 can be taken, the exact match included, and the one for 30 cannot.
        float X;
        ChapterClearRewardBtnType State;
    } expected[] = {{94.67f, ChapterClearRewardBtnType::PossibleReceive},
                    {189.33f, ChapterClearRewardBtnType::PossibleReceive},
                    {284, ChapterClearRewardBtnType::ImPossibleReceive}};
    for (size_t index = 0; index < cells.size(); ++index)
    {
        EXPECT_NEAR(cells[index]->Owner().LocalPosition().x, expected[index].X, 0.01f) << index;
        EXPECT_EQ(cells[index]->Owner().LocalPosition().y, 0) << index;
        // Repeats the check in screen coordinates. The local position alone could be right while
        // an anchor or a parent's offset moved the balloon away from the bar.
        EXPECT_NEAR(cells[index]->Get<UiRect>()->ScreenRect().Center().x - barLeft, expected[index].X, 0.5f) << index;
        EXPECT_EQ(cells[index]->State(), expected[index].State) << index;
    }
    EXPECT_EQ(bar->Owner().FindDeep("Stars")->Get<Label>()->Text(), "(20/30)");
    row->Values = kept;
}

TEST_F(ResultSlots, TheLevelWalkStopsAtTheMaximumAndFinishes)
{
    const Shared<BaseSoulData> soul = AnOwnedSoul();
    ASSERT_NE(soul, nullptr);
    const int maxLevel = DataManager::GameSettings().GetSoulMaxLevel(*soul);
    // Covers a single step up to the maximum and the whole climb from level 1. Both must finish
    // within the same three seconds, so the time may not grow with the number of levels.
    for (const int level : {maxLevel - 1, 1})
    {
        soul->Level = level;
        soul->Exp = 0;
        const Ref<StageResultSoulSlot> slot = Make<StageResultSoulSlot>("ResultSoulSlot");
        slot->Owner().SetActive(true);
        // The gain is the largest 32-bit value, so the walk has to end because the maximum level
        // is reached and not because the experience runs out.
        slot->Setup(soul, std::numeric_limits<int32_t>::max(), false);
        Player.WaitUntil([&] { return slot->IsAnimationDone(); }, "the experience bar", 3);
        EXPECT_EQ(Player.Read("Level"), Format("Lv.{0}", maxLevel)) << "from level " << level;
        EXPECT_EQ(Player.Read("Exp/Label"), "100%");
        // The next round looks up "Level" by the same path, so the old slot is removed and a frame
        // is run before another is made.
        slot->Owner().Destroy();
        Player.RunFrames(1);
    }
}

// The level-up guide is told for a rise past 20, 30 or 60 from at most that level, and a gain shows the class and
// the shine.
TEST_F(ResultSlots, ARiseShinesAndPastAGuideLevelTellsTheGuide)
{
    // From 19 to 21 crosses 20, and so does 20 to 21, because the start may equal the guide level.
    // From 20 to 20 nothing rises, and 31 to 35 starts above 30 and stays below 60, so neither
    // tells the guide.
    for (const auto& [base, reached, tells] :
         {std::tuple{19, 21, true}, {20, 21, true}, {20, 20, false}, {31, 35, false}, {59, 61, true}, {1, 19, false}})
        EXPECT_EQ(StageResultSoulSlot::PassesGuideLevel(base, reached), tells) << base << " to " << reached;

    const Shared<BaseSoulData> soul = AnOwnedSoul();
    ASSERT_NE(soul, nullptr);
    soul->Level = 1;
    soul->Exp = 0;
    const Ref<StageResultSoulSlot> slot = Make<StageResultSoulSlot>("ResultSoulSlot");
    slot->Owner().SetActive(true);
    // Gives exactly the experience in the row for level 1. Starting from 0 that is just enough for
    // one level, so the slot must end on Lv.2, which makes this the boundary case of the walk.
    slot->Setup(soul, DataManager::Stats()[1]->Exp, true);
    EXPECT_TRUE(Player.IsVisible("Class"));
    Player.WaitUntil([&] { return slot->IsAnimationDone(); }, "the experience bar", 3);
    EXPECT_EQ(Player.Read("Level"), "Lv.2");
    EXPECT_TRUE(Player.IsVisible("Shine"));
}

// Each test starts a stage and waits for its first wave before it opens the result, because Open
// is handed the first entry of the running battle's groups.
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
    // Set by hand as a marker: the result clears it when it finishes, so while it is still true
    // the result is known to be waiting.
    tutorials.IsDelayShowPopupCheck = true;
    const Ref<PopupStageResult> popup = BattleWindowLinker::Instance()->StageResultPopup();
    popup->Open(outcome, {}, true, true, BattleManager::Instance()->BattleGroups().at(0));
    // The boss is announced over the result, which waits for the answer.
    Player.Wait("RaidFound/Discover/Frame/Later");
    // Waits as long as the result is later given to finish after the answer, so a result that did
    // not wait for the boss would have had time to clear the marker.
    Player.RunSeconds(5);
    Shot("stage-result-raid-found");
    EXPECT_TRUE(tutorials.IsDelayShowPopupCheck) << "the result went on under the raid boss";
    Player.Tap("RaidFound/Discover/Frame/Later");
    Player.WaitUntil([&] { return !tutorials.IsDelayShowPopupCheck; }, "the end of the result", 5);
    // The outcome's FirstGetSoul has been passed on to the tutorials, so the lesson was delayed by
    // the raid and not lost.
    EXPECT_TRUE(tutorials.IsFirstGetSoul);
    Player.Tap("PopupStageResult_renewal/Lobby");
    Player.WaitUntil(GameInstance::IsInSceneTransition, "the way to the lobby", 2);
    EXPECT_EQ(GameInstance::NextBattleInfo(), nullptr);
}

TEST_F(StageResults, TheRaidPanelShowsOnStagesAloneAndTheMonthViewOnlyWithMonthlyRewards)
{
    using Enumerations::DailyDungeonType;
    GameInstance::GameSave().RepeatBattle = false;
    StartStage(kStage1_1);
    WaitForWave(0);
    TutorialManager::Instance()->IsDelayShowPopupCheck = true;
    const Ref<PopupStageResult> popup = BattleWindowLinker::Instance()->StageResultPopup();
    // Any temple will do, as the test needs only a valid stage, type, day and difficulty; the
    // defence case borrows the same fields.
    const auto temple = DataManager::Temples().Values().front();
    const auto day = temple->DayOfWeek;
    const auto difficulty = temple->Difficulty;
    struct Case
    {
        const char* Name;
        Shared<BattleInfoBase> Record;
        bool IsStage;
        // Every case gets an outcome with raid data, so whether the panel shows depends on the
        // kind of battle and not on whether a raid was found.
        bool ShowsRaid;
    };
    const Case cases[] = {
        {"a story stage", MakeShared<StageBattleInfo>(1, "token", kStage1_1, nullptr), true, true},
        {"a temple",
         MakeShared<DailyDungeonBattleInfo>(1, "token", temple->StageID, temple->StageType, day, difficulty), false,
         false},
        {"a defence", MakeShared<DefenceBattleInfo>(1, "token", temple->StageID, temple->StageType, day, difficulty),
         false, false},
    };
    auto& month = *popup->Owner().FindDeep("Monthly")->Get<StageMonthRewardScrollView>();
    for (const Case& test : cases)
    {
        // The battle on screen stays stage 1-1 throughout. Only the record of what is being fought
        // and the flag handed to Open change from case to case.
        GameInstance::SetBattleInfo(test.Record);
        // What the month view showed before an answer without monthly rewards stays.
        month.Owner().SetActive(true);
        month.SetCellData({StageItemRepresentation{ItemRepresentation::Prototype(301001, 5), false, 2}});
        auto outcome = MakeShared<NetworkMessages::BattleEndResponse::ApplyResult>();
        outcome->RaidData = MakeShared<RaidData>(RaidData{.ProtoID = DataManager::Raids().Values().front()->ID});
        popup->Open(outcome, {}, true, test.IsStage, BattleManager::Instance()->BattleGroups().at(0));
        Player.RunFrames(2);
        EXPECT_EQ(Player.IsVisible("RaidFound/Discover/Frame/Later"), test.ShowsRaid) << test.Name;
        EXPECT_TRUE(month.Owner().IsActiveInScene()) << test.Name;
        // The outcome carries no monthly rewards, so the one cell put in above must still be
        // there, neither cleared nor added to.
        EXPECT_EQ(month.CellData().size(), 1u) << test.Name;
    }
    Shot("stage-result-defence");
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
    // The message was queued two seconds ago and must still be held back. That it appears later,
    // once the window stops holding banners, shows that it was delayed and not dropped.
    EXPECT_FALSE(Player.IsVisible(Driver::Text("Achievement reached")));
    Shot("stage-result-statistics");
    // A window that does not hold them back lets the banner through.
    BattleWindowLinker::Instance()->BattleDetailInfo()->HoldsBanners = false;
    Player.Wait(Driver::Text("Achievement reached"), 10);
}

// Two levels at once: the popup shows the battle-point ceiling from the old level and the rewards of both levels.
TEST_F(StageResults, TheLevelUpShowsTheRewardsOfEveryLevelGained)
{
    GameInstance::GameSave().RepeatBattle = false;
    StartStage(kStage1_1);
    WaitForWave(0);
    const auto& levels = DataManager::AccountStats();
    // Both levels must give the same kinds of reward, because the checks below expect them to be
    // merged into one cell with one sum.
    ASSERT_EQ(levels.Find(2)->RewardId, levels.Find(3)->RewardId);
    DataManager::UserData()->AccountLevel = 3;
    // The second argument is the level before the rise. With the account now at 3, the gain covers
    // levels 2 and 3.
    BattleWindowLinker::Instance()->AccountLevelupPopup()->Open(std::nullopt, 1);
    Player.Wait("PopupAccountLevelUp/Rewards");
    Player.RunSeconds(1);
    Shot("stage-result-two-levels");
    EXPECT_EQ(Player.Read("PopupAccountLevelUp/Before"), ToText(levels.Find(1)->MaxBattlePoint));
    // Level 1 was held already, so its reward is not counted; only the rows for 2 and 3 add up.
    const int gems = levels.Find(2)->RewardCnt.at(0) + levels.Find(3)->RewardCnt.at(0);
    EXPECT_EQ(Player.Read("PopupAccountLevelUp/Rewards/Count"), ToText(gems));
    EXPECT_FALSE(Player.IsVisible("PopupAccountLevelUp/Rewards/Count[1]")) << "one cell for the one kind";
}

// Closes the new-soul popups that come one after the other, and says how many there were.
int CloseNewSoulPopups(Driver& player)
{
    int shown = 0;
    // The first popup is given three seconds to appear and each later one a single second after
    // the last was closed. The loop ends at the first look that finds no close button, so a popup
    // that came later than that would not be counted.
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
    // Both entries are copies of the same soul, so this also shows that a repeated soul gets a
    // popup of its own each time and is not merged.
    outcome->list_NewSouls = {AnOwnedSoul(), AnOwnedSoul()};
    TutorialManager& tutorials = *TutorialManager::Instance();
    tutorials.IsDelayShowPopupCheck = true;
    BattleWindowLinker::Instance()->StageResultPopup()->Open(outcome, {}, true, true,
                                                             BattleManager::Instance()->BattleGroups().at(0));
    Player.Wait("PopupSoulCollectComplete/Close", 10);
    Shot("stage-result-new-soul");
    EXPECT_TRUE(DrawsOver("PopupSoulCollectComplete", "PopupStageResult_renewal")) << "the soul stands over the result";
    EXPECT_TRUE(tutorials.IsDelayShowPopupCheck) << "the result waits for the popup";
    // Closing the popups is what lets the result go on, so the count comes first and the wait for
    // the cleared marker after it.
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
    // Closing the soul's popup must leave the sweep result standing beneath it.
    EXPECT_TRUE(Player.IsVisible("PopupSweepResult/Close"));
}

// The account's experience reads as a whole percent, rounded to the nearest.
TEST_F(SweepResults, TheAccountExperienceRoundsToTheNearestPercent)
{
    const Ref<PopupSweepResult> popup = Make<PopupSweepResult>("PopupSweepResult");
    const UserData& user = *DataManager::UserData();
    const int needed = user.TotalExpRequired();
    // The experience is rounded up to a whole point below, which adds less than one point. With at
    // least 1000 needed that is under a tenth of a percent, too little to push a case over a
    // rounding boundary.
    ASSERT_GE(needed, 1000) << "room for a tenth of a percent";
    const struct
    {
        double fraction;
        const char* shown;
    } cases[] = {{0.004, "0%"}, {0.337, "34%"}, {0.667, "67%"}, {0.996, "100%"}};
    // With 1000 needed, 0.004 gives 4 points, or 0.4%, which reads 0%, and 0.667 gives 66.7%,
    // which reads 67%. The last case reads 100% at 99.6%, so a full label does not mean that the
    // level is complete.
    for (const auto& [fraction, shown] : cases)
    {
        auto outcome = MakeShared<NetworkMessages::AdventureSweepResponse::ApplyResult>();
        // The level stays the user's own, so the experience is measured against the same
        // requirement that was read above.
        outcome->AccountLevel = user.AccountLevel;
        outcome->Exp = static_cast<int>(std::ceil(fraction * needed));
        popup->Open(outcome, 1, kStage1_1);
        Player.RunSeconds(0.5f);
        EXPECT_EQ(Player.Read("PopupSweepResult/Account/Exp/Label"), shown) << fraction;
        // The same popup object is opened again for the next case, so it is closed first and given
        // time to go.
        Player.PressKey(Key::Back);
        Player.RunSeconds(0.5f);
    }
}
} // namespace

// Where the running lesson's frame is on the screen.
Rect LessonFrame(int step)
{
    // The frame is looked up under the step's number within the FIRST_LOGIN lesson. A step without
    // a frame gives an empty rectangle instead of a null dereference.
    const Ref<Object> frame = TutorialManager::Instance()->Owner().FindDeep(Format("FIRST_LOGIN/{0}/highlight", step));
    return frame ? frame->Get<UiRect>()->ScreenRect() : Rect{};
}

// Gives the centre in screen coordinates, the same space as LessonFrame, so that the two can be
// compared. The control must exist in the window, as the lookup is dereferenced unchecked.
Vec2 CentreOf(const Object& window, std::string_view control)
{
    return window.FindDeep(control)->Get<UiRect>()->ScreenRect().Center();
}

TEST_F(NewPlayersScreens, OnAWideScreenTheMapsFillItAndTheLessonFramesStayOnTheirButtons)
{
    // The size is changed before the lobby is entered, so the screens that follow are opened at
    // the wide shape.
    Player.Resize(2560, 1080);
    EnterLobby();
    // The lesson that starts by itself has to be running before it is cleaned up; if it were
    // cleaned up too early, it could start later and compete with the one begun here.
    Player.WaitUntil([] { return Lessons::Instance()->IsTutorialRunning(); }, "the summon lesson", 10);
    TutorialManager::Instance()->CleanUp();
    TutorialManager::Instance()->StartTutorial(TUTORIAL_TARGET::FIRST_LOGIN);
    const std::string adventure = Driver::Text("Tap Adventure to set out.");
    // Taps through the lesson's talk without relying on how many lines it has. The limit of 20
    // keeps a stuck lesson from looping forever, and the wait after the loop then reports the
    // missing text.
    for (int tap = 0; tap < 20 && !Player.IsVisible(adventure); ++tap)
    {
        Player.RunSeconds(0.8f);
        Player.Tap(Vec2(1280, 700));
    }
    Player.Wait(adventure);
    Player.Tap("Adventure");
    Player.Wait(Driver::Text("Tap the first chapter."));
    Player.RunSeconds(1);
    const Object& worldMap = AdventureOpeners::MainWorldMapPanel()->Owner();
    const Rect map = worldMap.FindDeep("Map")->Get<UiRect>()->ScreenRect();
    const Rect art = worldMap.FindDeep("Map/Design/Art")->Get<UiRect>()->ScreenRect();
    // The whole map, as tall as its place and in its middle, with open sea beside it.
    EXPECT_NEAR(art.Height(), map.Height(), 1);
    // On a wide screen the art must be narrower than its place. Equal widths would mean that the
    // map had been stretched or cropped to fill it.
    EXPECT_LT(art.Width(), map.Width());
    EXPECT_NEAR(art.Center().x, map.Center().x, 1);
    // Checks that the button's centre lies inside the frame rather than comparing rectangles, so
    // the frame may be larger than the button but may not drift away from it when the layout
    // widens.
    EXPECT_TRUE(LessonFrame(2).Contains(CentreOf(worldMap, "Chapter1")));

    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait(Driver::Text("Tap the first stage."));
    Player.RunSeconds(1);
    Shot("adventure-wide-lesson-stage");
    EXPECT_TRUE(LessonFrame(5).Contains(CentreOf(ChapterMap().Owner(), "Stage1")));
}
