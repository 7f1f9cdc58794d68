/*
 * Plays tutorial lessons in the game as a player would, and checks which steps show, which window
 * a lesson ends in and whether it counts as due. Most tests enter the lobby, let Run hand a family
 * of steps to the TutorialManager, and then tap through them with PlayToTheEnd until no tutorial
 * runs. The two soul lessons go through StartTutorial instead, after EnterLobbyKeepingLessonsHere
 * has moved their records to the device's save. The state lies in singletons, so records have to
 * be edited before the check or the lesson that reads them.
 */
#include "adventure/AdventureOpeners.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/PopupStageResult.h"
#include "adventure/stages/PrepareBattleDialog.h"
#include "arena/ArenaOpeners.h"
#include "arena/MainArenaPanel.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "clans/ClanOpeners.h"
#include "clans/MainClanPanel.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "dungeons/DailyDungeonPanels.h"
#include "dungeons/DungeonOpeners.h"
#include "engine/ui/UiRect.h"
#include "items/ItemOpeners.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "shell/lobby/LobbyOpeners.h"
#include "social/SocialOpeners.h"
#include "social/friends/MainFriendPanel.h"
#include "social/missions/QuestPanel.h"
#include "souls/SoulOpeners.h"
#include "souls/library/MainLibraryPanel.h"
#include "souls/panel/MainSoulPanel.h"
#include "store/StoreOpeners.h"
#include "store/summon/SummonStorePanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tutorial/PopupTutorial.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialParts.h"
#include "ui/window/WindowManager.h"

namespace
{
using Target = TUTORIAL_TARGET;
// Touch falls back on this fixed point, so it has to stay off the controls that a lesson leaves
// within reach.
constexpr Vec2 kAside{640, 40};
// Also bounds the wait for a whole battle's result, so it must outlast a battle as well as a
// lesson.
constexpr float kLessonLimit = 240;

class LaterLessons : public LobbyFixture
{
protected:
    LaterLessons() : LobbyFixture("veteran") {}

    // The instance is dereferenced unchecked. Two tests call this before EnterLobby, so the
    // fixture's set-up must already have made the manager.
    static TutorialManager& Lessons() { return *TutorialManager::Instance(); }

    // The marker of the step on show, if any: the player's place to touch.
    std::optional<std::string> ShownMarker()
    {
        const Target lesson = Lessons().CurrentTutorial();
        // A new-style lesson has one marker for all its steps, named without a step number. The
        // others have one for each step: PRACTICE_BATTLE at step 1 gives
        // "Tutorials/PRACTICE_BATTLE/1/click".
        const std::string marker = TutorialManager::IsNewTutorial(lesson)
                                       ? Format("{0}_new/click", EnumName(lesson))
                                       : Format("Tutorials/{0}/{1}/click", EnumName(lesson), Lessons().CurrentStep());
        return Player.IsVisible(marker) ? std::optional(marker) : std::nullopt;
    }

    // Touches where the player would to go on: the marker where there is one, else aside.
    void Touch()
    {
        const std::optional<std::string> marker = ShownMarker();
        if (!marker)
        {
            Player.Tap(kAside);
            return;
        }
        // A failed tap may be dropped because the callers poll and touch again. A marker that can
        // never be tapped therefore shows up as the caller's wait running out.
        try
        {
            Player.Tap(*marker);
        }
        catch (const std::exception&)
        {
            // The step went on meanwhile, and the marker with it.
        }
    }

    // Plays the running lesson to its end as a player would: the marker where there is one, else a touch aside.
    // Gives the steps it saw, in order.
    std::vector<int> PlayToTheEnd(bool standInForTheHighlight = false)
    {
        std::vector<int> seen;
        Player.WaitUntil(
            [&] {
                // Asked before anything else, so a lesson that is already over is not touched
                // again, and gives no steps.
                if (!Lessons().IsTutorialRunning())
                    return true;
                Player.RunSeconds(0.2f);
                // Only a change of step is noted: looks that find 0, 0, 1, 1, 2 give {0, 1, 2}. A
                // step that comes and goes between two looks is missing from the result.
                if (seen.empty() || seen.back() != Lessons().CurrentStep())
                    seen.push_back(Lessons().CurrentStep());
                Touch();
                // A family that lays out no marker still waits for a touch on the highlight.
                if (standInForTheHighlight && !ShownMarker())
                    Lessons().ToNextStep();
                return false;
            },
            "the lesson's end", kLessonLimit);
        return seen;
    }

    // Starts the steps whether or not the lesson is due: several lessons run this way are ones for
    // which CheckTutorialAvailable says no. Steps count from 0, so a count of 6 runs 0 to 5.
    void Run(Target target, std::string family, int count)
    {
        Lessons().Start(Lessons().CoRunSteps(target, std::move(family), count));
        // The started steps get two frames to take hold before the current tutorial is read.
        Player.RunFrames(2);
        // A failure here leaves only Run; the test that called it goes on.
        ASSERT_EQ(Lessons().CurrentTutorial(), target);
    }

    template <class Window>
    static bool IsUp(const Ref<Window>& window)
    {
        // A null window counts as not up, and so does an open one with another window above it.
        return window && WindowManager::Instance()->IsUpmostWindow(window.Get());
    }
};

// A player who keeps the lessons on the device, with the two soul lessons still to come.
class LocalLessons : public LaterLessons
{
protected:
    // In the lobby, as the device's records have it.
    void EnterLobbyKeepingLessonsHere()
    {
        EnterLobby();
        // With no value here, whether a soul lesson is due follows the flags in TutorialSave. An
        // empty record is not the same as none: it makes neither lesson due.
        DataManager::UserData()->TutorialComplete.reset();
        // True means that the lesson is still to come; starting it turns the flag to false.
        GameInstance::TutorialSave().GetFirstSoulPieces = true;
        GameInstance::TutorialSave().GetFirstSoul = true;
    }
};
} // namespace

TEST_F(LaterLessons, NoneOfTheLessonsWithoutAStarterIsEverDue)
{
    for (const Target lesson :
         {Target::FIRST_TEAM_MEMBER, Target::PRACTICE_BATTLE, Target::EQUIP_ITEM, Target::FIRST_USE_CLAN,
          Target::FIRST_ADD_FRIEND, Target::FIRST_RAID_ARENA, Target::FIRST_QUSET_OPEN})
    {
        // Takes the lesson out of the done ones, so that having been played cannot be why it is
        // not due. The record must hold a value here.
        DataManager::UserData()->TutorialComplete->erase(lesson);
        EXPECT_FALSE(Lessons().CheckTutorialAvailable(lesson)) << EnumName(lesson);
    }
    EnterLobby();
    Player.Tap("PvP");
    Player.Tap("PVPSubMenu/Practice");
    Player.Wait("PracticePopup");
    // A lesson that stays away gives nothing to wait for, so it gets a second in which it could
    // have begun.
    Player.RunSeconds(1);
    EXPECT_FALSE(Lessons().IsTutorialRunning()) << "the practice popup asks for its lesson in vain";
}

TEST_F(LaterLessons, ThePracticeLessonLeadsFromTheLobbyIntoThePracticePopup)
{
    EnterLobby();
    Run(Target::PRACTICE_BATTLE, "PracticeBattle_Step", 6);
    Player.Wait("\"I have something new to show you. Follow me!\"");
    Shot("lesson-practice-start");
    Player.Tap(kAside);
    Player.Wait("Tutorials/PRACTICE_BATTLE/1/click", 30);
    Player.RunSeconds(1);
    Shot("lesson-practice-pvp");
    const Rect frame =
        Lessons().Owner().FindDeep("TutorialHighlighter/PRACTICE_BATTLE/1")->Child(0).Get<UiRect>()->ScreenRect();
    const Rect pvp = Lobby().Owner().FindDeep("Contents/PvP")->Get<UiRect>()->ScreenRect();
    EXPECT_TRUE(frame.Contains(pvp.Center())) << "the frame sits on the PvP button";
    // Step 0 is missing because the touch aside above has already passed it.
    EXPECT_THAT(PlayToTheEnd(), testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_TRUE(Player.IsVisible("PracticePopup"));
}

TEST_F(LaterLessons, TheGuidesOpenTheClanAndFriendWindowsAndGoThroughTheFriendTabs)
{
    EnterLobby();
    Run(Target::FIRST_RAID_ARENA, "FirstRaidArena_Step", 3);
    Player.Wait("\"A raid boss has appeared!\"");
    Shot("lesson-raid-guide");
    PlayToTheEnd();

    Run(Target::FIRST_USE_CLAN, "FirstUseClan_Step", 6);
    PlayToTheEnd();
    EXPECT_TRUE(IsUp(ClanOpeners::ClanPanel()));
    // The clan guide ends in its own window, while the friend guide begins over the lobby.
    LobbyOpeners::Show();

    Run(Target::FIRST_ADD_FRIEND, "FirstAddFriend_Step", 7);
    Player.Wait("\"Adventures are better with friends.\"");
    PlayToTheEnd();
    EXPECT_TRUE(IsUp(SocialOpeners::FriendPanel()));
}

TEST_F(LaterLessons, TheQuestLessonOpensTheAchievements)
{
    EnterLobby();
    Run(Target::FIRST_QUSET_OPEN, "FirstQuestOpen_Step", 7);
    Player.Wait("\"Quests reward you for playing. Let's take a look.\"");
    Shot("lesson-quests");
    // Nothing was touched before this, so the list starts at 0 and holds all seven steps.
    EXPECT_THAT(PlayToTheEnd(), testing::ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(IsUp(SocialOpeners::QuestPanel()));
}

TEST_F(LaterLessons, TheEquipLessonEndsInTheNextStagesPreparation)
{
    EnterLobby();
    // Set before the lesson starts, as the stage checked at the end is worked out from this same
    // number.
    GameInstance::GameSave().NextStageID = 10101011;
    Run(Target::EQUIP_ITEM, "EquipItem_Step", 14);
    Player.Wait("\"You found a piece of equipment!\"");
    Shot("lesson-equip");
    // Fourteen steps run, 0 to 13; one of them may slip by between two looks.
    EXPECT_GE(PlayToTheEnd().size(), 13u);
    Player.Wait("Prepare/Start");
    EXPECT_EQ(AdventureOpeners::ChapterMapPanel()->PrepareBattleDialog()->CurrentStageID(),
              TutorialManager::NextStageIndex(10101011));
}

TEST_F(LaterLessons, TheOlderArenaWalkStopsAfterItsTenthStepInTheArena)
{
    EnterLobby();
    Run(Target::OPEN_ARENA_1, "OpenArena_Step", 16);
    Player.Wait("\"The arena is open!\"");
    PlayToTheEnd(true);
    // Sixteen steps were asked for, yet the walk ends at number 10, counted from 0. The step can
    // still be read after the lesson is over.
    EXPECT_EQ(Lessons().CurrentStep(), 10);
    EXPECT_TRUE(IsUp(ArenaOpeners::ArenaPanel()));
}

TEST_F(LocalLessons, TheFirstSoulPiecesLessonFramesAnOwnedSoulAndEndsInTheNextStage)
{
    EnterLobbyKeepingLessonsHere();
    ASSERT_TRUE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL_PIECE));
    // StartTutorial, unlike the bare steps that Run starts, is the way that records the lesson,
    // which the flag checked below depends on.
    Lessons().StartTutorial(Target::FIRST_SOUL_PIECE);
    Player.Wait("\"You found a soul piece!\"");
    Shot("lesson-soul-pieces-start");
    EXPECT_FALSE(GameInstance::TutorialSave().GetFirstSoulPieces) << "recorded as it starts";
    // The step is looked at before each touch, so that the lesson is caught at step 4 and not
    // pushed past it. Both conditions are needed, as the step alone does not prove that the
    // library is up.
    Player.WaitUntil(
        [&] {
            if (IsUp(SoulOpeners::LibraryPanel()) && Lessons().CurrentStep() == 4)
                return true;
            Touch();
            Player.RunSeconds(0.3f);
            return false;
        },
        "the library's step", kLessonLimit);
    Player.RunSeconds(1);
    Shot("lesson-soul-pieces-library");
    PlayToTheEnd();
    EXPECT_EQ(AdventureOpeners::ChapterMapPanel()->PrepareBattleDialog()->CurrentStageID(), 10101021);
    EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL_PIECE)) << "once only";
}

TEST_F(LocalLessons, TheFirstSoulLessonEndsInTheSummonStore)
{
    EnterLobbyKeepingLessonsHere();
    ASSERT_TRUE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL));
    Lessons().StartTutorial(Target::FIRST_SOUL);
    Player.Wait("\"You have gathered enough pieces for a new soul!\"");
    Shot("lesson-first-soul-start");
    PlayToTheEnd();
    EXPECT_TRUE(IsUp(StoreOpeners::SummonPanel()));
    EXPECT_EQ(StoreOpeners::SummonPanel()->CurrentTab(), SummonStorePanel::SummonTabType::Soul);
    EXPECT_FALSE(GameInstance::TutorialSave().GetFirstSoul);
}

TEST_F(LocalLessons, WithTheServersRecordNeitherSoulLessonIsDue)
{
    EnterLobbyKeepingLessonsHere();
    // An empty record lists neither lesson as done, and both device flags are still true, so the
    // answer turns on the record being there at all.
    DataManager::UserData()->TutorialComplete.emplace();
    EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL_PIECE));
    EXPECT_FALSE(Lessons().CheckTutorialAvailable(Target::FIRST_SOUL));
}

TEST_F(LaterLessons, TheFirstTeamMemberLessonGoesFromAWonStageToTheSoulsEquipment)
{
    EnterLobby();
    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Chapter1");
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage1");
    Player.Tap("MainChapterMapPanel/Stage1");
    Player.Wait("Prepare/Start");
    Player.Tap("Prepare/Start");
    Player.Wait("PopupStageResult_renewal/Next", kLessonLimit);
    // Leaves the result time to start a lesson, so that finding none running means something.
    Player.RunSeconds(3);
    EXPECT_FALSE(Lessons().IsTutorialRunning()) << "the result asks for it in vain";

    Run(Target::FIRST_TEAM_MEMBER, "FirstTeamMember_Step", 10);
    Player.Wait("\"A new companion has joined you! Tap here to go on.\"");
    Shot("lesson-team-member");
    // The frame is measured on the button as the step begins; the cover test plays the lesson at each screen shape.
    const Ref<Object> frames = Lessons().Owner().FindDeep("Highlights");
    const Ref<PopupStageResult> result = BattleWindowLinker::Instance()->StageResultPopup();
    const Rect next = result->Owner().FindDeep("Next")->Get<UiRect>()->ScreenRect();
    // Only the button's centre has to lie within the frame, so a frame of another size still
    // passes.
    EXPECT_TRUE(frames->Child(0).Get<UiRect>()->ScreenRect().Contains(next.Center())) << "the frame sits on Next";
    const std::vector<int> steps = PlayToTheEnd();
    // Ten steps are asked for, but no more than seven need to be seen.
    EXPECT_GE(steps.size(), 7u);
    EXPECT_FALSE(IsUp(SoulOpeners::SoulPanel())) << "the soul window closed at the end";
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/New/Dimmer"));
}

TEST_F(LaterLessons, TheCraftingLessonAndTheOlderTempleWalkAreNeverDueAndEachPlaysToItsEndWhenStarted)
{
    for (const Target lesson : {Target::FIRST_MAKE_ITEM, Target::OPEN_DAILY_TEMPLE})
    {
        DataManager::UserData()->TutorialComplete->erase(lesson);
        EXPECT_FALSE(Lessons().CheckTutorialAvailable(lesson)) << EnumName(lesson);
    }
    EnterLobby();
    Run(Target::FIRST_MAKE_ITEM, "FirstMakeItem_Step", 8);
    Player.Wait("\"I have something new to show you. Follow me!\"");
    EXPECT_THAT(PlayToTheEnd(true), testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_TRUE(IsUp(ItemOpeners::MakeItemPanel()));
    LobbyOpeners::Show();

    Run(Target::OPEN_DAILY_TEMPLE, "OpenDailyTemple_Step", 8);
    Player.Wait("\"The temples have opened their doors!\"");
    EXPECT_THAT(PlayToTheEnd(true), testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_TRUE(IsUp(DungeonOpeners::MainDailyDungeonPanel()));
}

// The guide's way to its screen opens the soul window on the tab that the guide is about.
TEST_F(LaterLessons, TheGuidesOpenTheSoulWindowOnTheirTab)
{
    using Enumerations::TutorialType;
    using Tab = MainSoulPanel::TabType;
    EnterLobby();
    // Fetched once, since each guide is expected to open this same panel and only change its tab.
    const Ref<MainSoulPanel> souls = SoulOpeners::SoulPanel();
    for (const auto& [guide, tab] : {std::pair{TutorialType::GetFisrtExpToken, Tab::Stats},
                                     std::pair{TutorialType::GetFirstClassToken, Tab::Skill},
                                     std::pair{TutorialType::GetSameEquipmentItemType, Tab::Equipment}})
    {
        PopupTutorial::GotoPanel(guide);
        Player.Wait("PanelSoul");
        EXPECT_EQ(souls->OpenedTabType(), tab) << static_cast<int>(guide);
        Player.Back();
        // Without this wait, the next round could take the window still closing for the one its
        // guide opens.
        Player.WaitUntilGone("PanelSoul");
    }
}
