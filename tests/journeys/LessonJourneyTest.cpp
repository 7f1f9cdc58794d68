#include "arena/MainArenaPanel.h"
#include "arena/widgets/ArenaRewardBoxes.h"
#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiRect.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "tower/MainInfinityTowerPanel.h"
#include "tutorial/TutorialManager.h"

namespace
{
using Target = TUTORIAL_TARGET;
constexpr int kFirstStage = 10101011;
constexpr int kSweepTicket = 232001;
constexpr float kBattleLimit = 300;
// Where a touch that only moves a text on lands: the top of the screen, clear of every frame and marker.
constexpr Vec2 kAside{640, 40};

// An account just below a feature's level, with the lessons before it seen: one stage more and it is there.
class LessonJourney : public LobbyFixture
{
protected:
    static TutorialManager& Lessons() { return *TutorialManager::Instance(); }

    // Comes back as the account that has played so far, at `level` with `missing` exp to the next, the lessons
    // before the feature's seen.
    void Arrange(int level, int missing, std::initializer_list<Target> unseen, bool sweepable = false)
    {
        const int exp = GameTables::Current().AccountStats[level]->Exp - missing;
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            account.Level = level;
            account.Exp = exp;
            account.ReadStory = true;
            for (int lesson = 1; lesson <= static_cast<int>(Target::EQUIP_ITEM); ++lesson)
                account.TutorialsDone.insert(lesson);
            for (const Target lesson : unseen)
                account.TutorialsDone.erase(static_cast<int>(lesson));
            account.State<DevServer::VersusTeams>().Arena[1] = account.Teams[1];
            if (sweepable)
            {
                account.Stages[kFirstStage] = {.Cleared = true, .Stars = 0b111};
                account.GrantItem(kSweepTicket, 5);
            }
        });
        Game.LogIn();
    }

    void WaitFor(Target lesson)
    {
        Player.WaitUntil([&] { return Lessons().CurrentTutorial() == lesson; }, EnumName(lesson), kBattleLimit);
    }

    // Waits for the text, looks at it, and moves it on with a touch aside.
    void Read(std::string_view text, std::string_view shot = {})
    {
        Player.Wait(Format("\"{0}\"", text), 30);
        Player.RunSeconds(0.3f);
        if (!shot.empty())
            Shot(shot);
        Player.Tap(kAside);
    }

    // Waits for the text of a step that waits on its marker, checks that the frame sits on the control, and touches
    // the marker.
    void Follow(Target lesson, std::string_view text, const Ref<Component>& window, std::string_view control,
                std::string_view shot)
    {
        Player.Wait(Format("\"{0}\"", text), 30);
        Player.RunSeconds(1);
        Shot(shot);
        ExpectFramed(window, control);
        Player.Tap(Format("{0}_new/click", EnumName(lesson)));
    }

    // The lesson's one frame is on the control of the window.
    void ExpectFramed(const Ref<Component>& window, std::string_view control)
    {
        const Ref<Object> frames = Lessons().Owner().FindDeep("Highlights");
        ASSERT_TRUE(frames);
        std::optional<Rect> frame;
        for (const Ref<Object>& child : frames->Children())
            if (child->IsActiveInScene())
                frame = child->Get<UiRect>()->ScreenRect();
        ASSERT_TRUE(frame) << "no frame for " << control;
        const Ref<Object> part = window ? window->Owner().FindDeep(control) : nullptr;
        ASSERT_TRUE(part) << control;
        EXPECT_TRUE(frame->Contains(part->Get<UiRect>()->ScreenRect().Center())) << "the frame sits on " << control;
    }

    static Ref<Component> Arena() { return MainWindowLinker::Instance()->ArenaPanel(); }
    static Ref<Component> Home() { return MainWindowLinker::Instance()->MainRootPanel; }

    // By real taps: the first chapter's first stage, won.
    void WinTheFirstStage()
    {
        Player.Tap("Adventure");
        Player.Wait("MainWorldMapPanel/Chapter1");
        Player.Tap("MainWorldMapPanel/Chapter1");
        Player.Wait("MainChapterMapPanel/Stage1");
        Player.Tap("MainChapterMapPanel/Stage1");
        Player.Wait("Prepare/Start");
        Player.Tap("Prepare/Start");
        Player.Wait("BattleHudCanvas", 60);
        Player.Wait("PopupAccountLevelUp/Frame", kBattleLimit);
        Player.RunSeconds(1);
        Shot(Format("lesson-level-up-{0}", DataManager::UserData()->AccountLevel));
        Player.Tap(kAside);
    }

    // Ends the battle under way as a win.
    void Win()
    {
        Player.WaitUntil(
            [] {
                const auto& battles = BattleManager::Instance()->BattleGroups();
                return !battles.empty() && battles.at(0)->IsInBattle() && battles.at(0)->GetGroup(false).HasRemainder();
            },
            "the fight", 60);
        for (const FighterRef& enemy :
             FighterList(BattleManager::Instance()->BattleGroups().at(0)->GetGroup(false).Controllers))
            enemy->ForceDead();
    }

    void ExpectNoLessonOnAnotherLogin()
    {
        Lessons().CleanUp(); // As a restart does.
        Game.LogIn();
        EnterLobby();
        Player.RunSeconds(3);
        EXPECT_FALSE(Lessons().IsTutorialRunning()) << EnumName(Lessons().CurrentTutorial());
        EXPECT_FALSE(Player.IsVisible("TutorialOverlay/New/Dimmer"));
    }
};
} // namespace

TEST_F(LessonJourney, TheArenaLevelReachedByAStageLeadsToAWonBattleAndTheFirstBoxOpened)
{
    const int arena = DataManager::GameSettings().ContentsUnlockLevel_Arena;
    Arrange(arena - 1, 1, {Target::OPEN_ARENA_1, Target::OPEN_ARENA_2});
    EnterLobby();
    WinTheFirstStage();
    WaitFor(Target::OPEN_ARENA_1);
    Read("The arena is open!", "lesson-arena-01-open");
    Read("There you can test your team against other keepers.");

    Follow(Target::OPEN_ARENA_1, "Tap here to open the PvP menu.", Home(), "Contents/PvP", "lesson-arena-02-pvp");
    Follow(Target::OPEN_ARENA_1, "Tap Arena.", Home(), "PVPSubMenu/Arena", "lesson-arena-03-arena");
    Read("Welcome to the arena.", "lesson-arena-04-welcome");
    Read("Win battles to earn points and climb the tiers.");
    Player.Wait("\"Your tier and record are shown here.\"");
    ExpectFramed(Arena(), "UserInfo");
    Read("Your tier and record are shown here.", "lesson-arena-05-tier");
    Player.Wait("\"Each battle takes a ticket. You get some free every day.\"");
    ExpectFramed(Arena(), "Tickets");
    Read("Each battle takes a ticket. You get some free every day.", "lesson-arena-06-tickets");
    Follow(Target::OPEN_ARENA_1, "Tap here to find an opponent.", Arena(), "MainTabs/Nations",
           "lesson-arena-07-opponent");
    Player.Wait("\"This is the team that will fight for you.\"");
    ExpectFramed(Arena(), "UserInfo/Team");
    Read("This is the team that will fight for you.", "lesson-arena-08-team");
    Follow(Target::OPEN_ARENA_1, "Start the battle!", Arena(), "Start/StartBattle", "lesson-arena-09-start");

    Player.Wait("BattleHudCanvas", 60);
    EXPECT_FALSE(Lessons().IsTutorialRunning()) << "the first lesson ends as the battle starts";
    Win();
    WaitFor(Target::OPEN_ARENA_2);
    const int gems = DataManager::UserData()->BonusGem;
    Read("That was your first arena battle!", "lesson-arena-10-won");
    Read("Here is a gift to mark the occasion.");
    Player.Wait("\"Victories earn reward boxes.\"", 60);
    EXPECT_GT(DataManager::UserData()->BonusGem, gems) << "the gift pays for the box";
    Read("Victories earn reward boxes.", "lesson-arena-11-boxes");
    Read("A box takes some time to open.");
    Read("You can hold only a few, so keep them opening.");
    Follow(Target::OPEN_ARENA_2, "Tap the box.", Arena(), "Boxes/Box1", "lesson-arena-12-box");
    Follow(Target::OPEN_ARENA_2, "Let's open this one right away.", Scenes::Find<ArenaRewardBoxInfo>(), "OpenNow",
           "lesson-arena-13-open-now");
    Player.Wait("RewardPopup/Collect", 30);
    Shot("lesson-arena-14-reward");
    Player.Tap("RewardPopup/Collect");
    Read("Higher tiers give better boxes.", "lesson-arena-15-tiers");
    Read("Aim for the top, Keeper!");
    Player.WaitUntil([] { return !Lessons().IsTutorialRunning(); }, "the lesson's end", 10);
    EXPECT_FALSE(Player.IsVisible("ArenaRewardBoxInfo")) << "the box's details closed";
    Shot("lesson-arena-16-end");
    ExpectStateMatchesServer(Player);
    ExpectNoLessonOnAnotherLogin();
}

TEST_F(LessonJourney, TheTowerLevelReachedByAStageLeadsToTheTower)
{
    const int tower = DataManager::GameSettings().ContentsUnlockLevel_InfinityTower;
    Arrange(tower - 1, 1, {Target::OPEN_INFINITY_TOWER});
    EnterLobby();
    WinTheFirstStage();
    WaitFor(Target::OPEN_INFINITY_TOWER);
    Read("The Infinity Tower has appeared!", "lesson-tower-01-appeared");
    Read("Nobody has ever seen its top.");
    Follow(Target::OPEN_INFINITY_TOWER, "Tap here to see where you can go.", Home(), "Contents/Growth",
           "lesson-tower-02-growth");
    Follow(Target::OPEN_INFINITY_TOWER, "Tap Infinity Tower.", Home(), "GrowthSubMenu/Tower", "lesson-tower-03-tower");
    Read("Each floor is harder than the last.", "lesson-tower-04-window");
    Read("Some floors have rules of their own, so look before you enter.");
    Read("Sweep the floors you have cleared for daily rewards.");
    Player.WaitUntil([] { return !Lessons().IsTutorialRunning(); }, "the lesson's end", 10);
    EXPECT_TRUE(Player.IsVisible("MainInfinityTowerPanel"));
    ExpectStateMatchesServer(Player);
    ExpectNoLessonOnAnotherLogin();
}

TEST_F(LessonJourney, TheTowerLevelReachedByASweepStartsItsLessonOverTheLobby)
{
    const int tower = DataManager::GameSettings().ContentsUnlockLevel_InfinityTower;
    Arrange(tower - 1, 1, {Target::OPEN_INFINITY_TOWER}, true);
    EnterLobby();
    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Chapter1");
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage1");
    Player.Tap("MainChapterMapPanel/Stage1");
    Player.Wait("Prepare/Sweep");
    Player.Tap("Prepare/Sweep");
    Player.Wait("SweepCount/Sweep");
    Player.Tap("SweepCount/Sweep");
    WaitFor(Target::OPEN_INFINITY_TOWER);
    Read("The Infinity Tower has appeared!", "lesson-tower-sweep-01");
    Read("Nobody has ever seen its top.");
    Follow(Target::OPEN_INFINITY_TOWER, "Tap here to see where you can go.", Home(), "Contents/Growth",
           "lesson-tower-sweep-02-growth");
    EXPECT_FALSE(Player.IsVisible("PopupSweepResult")) << "the sweep's result closed";
    EXPECT_FALSE(Lessons().EndAction) << "run once, then forgotten";
    Follow(Target::OPEN_INFINITY_TOWER, "Tap Infinity Tower.", Home(), "GrowthSubMenu/Tower", "lesson-tower-sweep-03");
    Read("Each floor is harder than the last.");
    Read("Some floors have rules of their own, so look before you enter.");
    Read("Sweep the floors you have cleared for daily rewards.");
    Player.WaitUntil([] { return !Lessons().IsTutorialRunning(); }, "the lesson's end", 10);
    EXPECT_TRUE(Player.IsVisible("MainInfinityTowerPanel"));
}

TEST_F(LessonJourney, AnAccountAlreadyAtTheTowerLevelIsLedThereAtLoginOnEveryScreenShape)
{
    const int tower = DataManager::GameSettings().ContentsUnlockLevel_InfinityTower;
    Arrange(tower, 10, {Target::OPEN_INFINITY_TOWER});
    for (const auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}})
    {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        Player.Resize(width, height);
        EnterLobby();
        WaitFor(Target::OPEN_INFINITY_TOWER);
        Read("The Infinity Tower has appeared!");
        Read("Nobody has ever seen its top.");
        Follow(Target::OPEN_INFINITY_TOWER, "Tap here to see where you can go.", Home(), "Contents/Growth",
               Format("lesson-tower-login-{0}x{1}-growth", width, height));
        Follow(Target::OPEN_INFINITY_TOWER, "Tap Infinity Tower.", Home(), "GrowthSubMenu/Tower",
               Format("lesson-tower-login-{0}x{1}-tower", width, height));
        Read("Each floor is harder than the last.");
        Lessons().CleanUp();
        // Seen now; the next shape starts it again.
        Game.Server().EditAccounts([](DevServer::Account& account) {
            account.TutorialsDone.erase(static_cast<int>(Target::OPEN_INFINITY_TOWER));
        });
        Game.LogIn();
    }
}

TEST_F(LessonJourney, TheArenaLessonsFramesSitOnTheirControlsOnTallAndWideScreens)
{
    const int arena = DataManager::GameSettings().ContentsUnlockLevel_Arena;
    Arrange(arena, 10, {Target::OPEN_ARENA_1});
    for (const auto [width, height] : {std::pair{1024, 768}, std::pair{2560, 1080}})
    {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        Player.Resize(width, height);
        EnterLobby();
        WaitFor(Target::OPEN_ARENA_1);
        const std::string size = Format("{0}x{1}", width, height);
        Read("The arena is open!");
        Read("There you can test your team against other keepers.");
        Follow(Target::OPEN_ARENA_1, "Tap here to open the PvP menu.", Home(), "Contents/PvP",
               Format("lesson-arena-{0}-pvp", size));
        Follow(Target::OPEN_ARENA_1, "Tap Arena.", Home(), "PVPSubMenu/Arena", Format("lesson-arena-{0}-arena", size));
        Read("Welcome to the arena.");
        Read("Win battles to earn points and climb the tiers.");
        for (const auto& [text, control] :
             {std::pair{"Your tier and record are shown here.", "UserInfo"},
              std::pair{"Each battle takes a ticket. You get some free every day.", "Tickets"}})
        {
            Player.Wait(Format("\"{0}\"", text));
            ExpectFramed(Arena(), control);
            Read(text);
        }
        Follow(Target::OPEN_ARENA_1, "Tap here to find an opponent.", Arena(), "MainTabs/Nations",
               Format("lesson-arena-{0}-opponent", size));
        Player.Wait("\"This is the team that will fight for you.\"");
        ExpectFramed(Arena(), "UserInfo/Team");
        Read("This is the team that will fight for you.");
        Player.Wait("\"Start the battle!\"");
        Player.RunSeconds(1);
        Shot(Format("lesson-arena-{0}-start", size));
        ExpectFramed(Arena(), "Start/StartBattle");
        Lessons().CleanUp();
        Game.Server().EditAccounts(
            [](DevServer::Account& account) { account.TutorialsDone.erase(static_cast<int>(Target::OPEN_ARENA_1)); });
        Game.LogIn();
    }
}
