/*
 * Plays the arena and tower lessons through the real screens, against a server whose accounts the
 * tests can edit. Each test arranges an account at the feature's level or one below it, enters the
 * lobby, and gets the lesson started by a won stage, a sweep or the login itself. From there the
 * texts and taps must come in the lesson's own order, since each step waits on the screen that the
 * step before it opened. The arena has two lessons with a real battle between them, so its tests
 * also check the opponent and need a win to go on.
 */
#include "arena/ArenaOpeners.h"
#include "arena/ArenaRewardBoxInfo.h"
#include "arena/ArenaRewardBoxes.h"
#include "arena/MainArenaPanel.h"
#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "core/app/GameInstance.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/TeamPower.h"
#include "engine/scene/Scenes.h"
#include "tests/support/game/LessonFixture.h"
#include "tests/support/game/StateCheck.h"
#include "tower/MainInfinityTowerPanel.h"
#include "tutorial/TutorialManager.h"

namespace
{
// A new account just below a feature's level, with the lessons before it seen: one stage more and it is there.
class LessonJourney : public LessonFixture
{
protected:
    // Asked for again at each use and not kept, so a step after the battle does not hold a panel
    // taken before it.
    static Ref<Component> Arena() { return ArenaOpeners::ArenaPanel(); }

    // What the arena window shows before the first battle: the first team, which the arena opened with, and no battle.
    void ExpectANewcomersArena()
    {
        // Places are numbered from 1, and all five must show a card: a team of four fails at the
        // place left empty, whose number is printed.
        for (int place = 1; place <= 5; ++place)
            EXPECT_TRUE(Player.IsVisible(Format("UserInfo/Team/Slots/Place{0}/Soul/Card", place))) << place;
        // The pattern must match the whole text, with one or more spaces between the halves, so
        // "10 W 0 L" does not pass as a record without wins.
        EXPECT_THAT(Player.Read("UserInfo/Record"), testing::MatchesRegex("0 W +0 L"));
    }

    // The battle that the server's opponent and the newcomer's first team fight, to the end that the game decides.
    void FightToTheWin()
    {
        Player.Wait("BattleHudCanvas", 60);
        // The cast gives null for any other kind of battle, and the assertion stops here before
        // the pointer is used.
        const auto battle = std::dynamic_pointer_cast<ArenaBattleInfo>(GameInstance::NextBattleInfo());
        ASSERT_TRUE(battle);
        EXPECT_EQ(battle->SelectedTeam, 1);
        // One whom the team reaches, as every opponent offered to a newcomer is (tests/arena/ArenaBattleTest.cpp).
        const auto& invented = DevServer::ArenaRules::InventedPlayers(GameTables::Current());
        // Compares the Id of each invented player with the opponent's. The iterator is read
        // further down, so a missing opponent has to end the function at the next line.
        const auto opponent = std::ranges::find(invented, battle->OpponentID, &DevServer::ArenaRules::Invented::Id);
        ASSERT_NE(opponent, invented.end());
        int power = 0;
        // Only reads, though it goes through the editing call: the server's own account is what
        // the team's power is worked out from. The lambda skips accounts with another ID, and
        // power stays 0 if none matches.
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            if (account.Id == DataManager::UserData()->ID)
                power = DevServer::TeamPower(GameTables::Current(), account, DevServer::ArenaRules::ArenaTeam(account));
        });
        // Not fatal, so an opponent out of reach is reported and the battle is still fought to its
        // end.
        EXPECT_TRUE(DevServer::ArenaRules::WithinReach(power, opponent->TeamPowers.at(0))) << opponent->Name;
        // Waits for either ending, so a defeat is reported at once with the opponent's name and
        // does not use up the whole time limit.
        Player.WaitUntil(
            [&] { return Player.IsVisible("PopupArenaResult/Win") || Player.IsVisible("PopupArenaResult/Lose"); },
            "the battle's end", kBattleLimit);
        ASSERT_TRUE(Player.IsVisible("PopupArenaResult/Win")) << "against " << battle->OpponentData->Name;
    }

    // Both arena lessons on a screen of another shape, each frame checked on its control.
    void PlayTheArenaLessonsOn(int width, int height)
    {
        const int arena = DataManager::GameSettings().ContentsUnlockLevel_Arena;
        // The account already has the arena's level, so the lesson starts on entering the lobby
        // and no stage has to be won first.
        Arrange(arena, 10, {Target::OPEN_ARENA_1, Target::OPEN_ARENA_2});
        // Resized before the lobby is entered, so the lessons run in this shape from their first
        // text.
        Player.Resize(width, height);
        EnterLobby();
        WaitFor(Target::OPEN_ARENA_1);
        // Part of each picture's name, such as "lesson-arena-1024x768-pvp", so the runs on two
        // sizes do not overwrite each other's pictures.
        const std::string size = Format("{0}x{1}", width, height);
        Read("The arena is open!");
        Read("There you can test your team against other keepers.");
        Follow(Target::OPEN_ARENA_1, "Tap here to open the PvP menu.", Home(), "Contents/PvP",
               Format("lesson-arena-{0}-pvp", size));
        Follow(Target::OPEN_ARENA_1, "Tap Arena.", Home(), "PVPSubMenu/Arena", Format("lesson-arena-{0}-arena", size));
        Read("Welcome to the arena.");
        Read("Win battles to earn points and climb the tiers.");
        ReadOn("Your tier and record are shown here.", Arena(), "UserInfo", {});
        ReadOn("Each battle takes a ticket. You get some free every day.", Arena(), "Tickets", {});
        Follow(Target::OPEN_ARENA_1, "Tap here to find an opponent.", Arena(), "MainTabs/Nations",
               Format("lesson-arena-{0}-opponent", size));
        ReadOn("This is the team that will fight for you.", Arena(), "UserInfo/Team", {});
        // Has to come before the battle starts, as it expects a record with no win and no loss.
        ExpectANewcomersArena();
        Follow(Target::OPEN_ARENA_1, "Start the battle!", Arena(), "Start/StartBattle",
               Format("lesson-arena-{0}-start", size));
        // The second lesson frames the first box from the screen's lower left corner, and the box's details.
        FightToTheWin();
        WaitFor(Target::OPEN_ARENA_2);
        for (const char* text : {"That was your first arena battle!", "Here is a gift to mark the occasion."})
            Read(text);
        TakeTheGift(Format("lesson-arena-{0}-gift", size));
        for (const char* text : {"Victories earn reward boxes.", "A box takes some time to open.",
                                 "You can hold only a few, so keep them opening."})
        {
            // Text in quotes is waited for by what it says and not by a control's path. The minute
            // leaves room for the step before it, such as the gift, to finish.
            Player.Wait(Format("\"{0}\"", text), 60);
            Read(text);
        }
        Follow(Target::OPEN_ARENA_2, "Tap the box.", Arena(), "Boxes/Box1", Format("lesson-arena-{0}-box", size));
        // The box's details are looked up before Follow begins to run, so the tap on the box must
        // already have opened them.
        Follow(Target::OPEN_ARENA_2, "Let's open this one right away.", Scenes::Find<ArenaRewardBoxInfo>(), "OpenNow",
               Format("lesson-arena-{0}-open-now", size));
        Player.Wait("RewardPopup/Collect", 30);
        Player.Tap("RewardPopup/Collect");
        Read("Higher tiers give better boxes.", Format("lesson-arena-{0}-tiers", size));
        Read("Aim for the top, Keeper!");
        WaitForTheEnd();
    }
};
} // namespace

TEST_F(LessonJourney, TheArenaLevelReachedByAStageLeadsToAWonBattleAndTheFirstBoxOpened)
{
    const int arena = DataManager::GameSettings().ContentsUnlockLevel_Arena;
    // One level short, so the stage won below has to bring the rest: if the arena opened at level
    // 10, the account would start at 9.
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
    ReadOn("Your tier and record are shown here.", Arena(), "UserInfo", "lesson-arena-05-tier");
    ReadOn("Each battle takes a ticket. You get some free every day.", Arena(), "Tickets", "lesson-arena-06-tickets");
    Follow(Target::OPEN_ARENA_1, "Tap here to find an opponent.", Arena(), "MainTabs/Nations",
           "lesson-arena-07-opponent");
    ReadOn("This is the team that will fight for you.", Arena(), "UserInfo/Team", "lesson-arena-08-team");
    ExpectANewcomersArena();
    Follow(Target::OPEN_ARENA_1, "Start the battle!", Arena(), "Start/StartBattle", "lesson-arena-09-start");

    // FightToTheWin waits for the same canvas again, but the lesson's end has to be checked here,
    // before the second lesson can start.
    Player.Wait("BattleHudCanvas", 60);
    EXPECT_FALSE(Lessons().IsTutorialRunning()) << "the first lesson ends as the battle starts";
    FightToTheWin();
    WaitFor(Target::OPEN_ARENA_2);
    // Taken after the battle and before the gift, so that whatever the battle itself paid is not
    // counted as the gift.
    const int gems = DataManager::UserData()->BonusGem;
    Read("That was your first arena battle!", "lesson-arena-10-won");
    Read("Here is a gift to mark the occasion.");
    TakeTheGift("lesson-arena-10-won-gift");
    EXPECT_GT(DataManager::UserData()->BonusGem, gems) << "the gift pays for the box";
    Player.Wait("\"Victories earn reward boxes.\"", 60);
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
    WaitForTheEnd();
    EXPECT_FALSE(Player.IsVisible("ArenaRewardBoxInfo")) << "the box's details closed";
    Shot("lesson-arena-16-end");
    ExpectStateMatchesServer(Player);
    ExpectNoLessonOnAnotherLogin();
}

TEST_F(LessonJourney, TheTowerLevelReachedByAStageLeadsToTheTower)
{
    const int tower = DataManager::GameSettings().ContentsUnlockLevel_InfinityTower;
    // As for the arena, one level below the unlock, so that winning the stage is what starts the
    // lesson.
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
    WaitForTheEnd();
    // The lesson ends inside the tower: its last texts are read over the panel, which has to stay
    // open afterwards.
    EXPECT_TRUE(Player.IsVisible("MainInfinityTowerPanel"));
    ExpectStateMatchesServer(Player);
    ExpectNoLessonOnAnotherLogin();
}

TEST_F(LessonJourney, TheTowerLevelReachedByASweepStartsItsLessonOverTheLobby)
{
    const int tower = DataManager::GameSettings().ContentsUnlockLevel_InfinityTower;
    // The last argument is given only in this test, where the first stage is swept and not fought.
    Arrange(tower - 1, 1, {Target::OPEN_INFINITY_TOWER}, true);
    EnterLobby();
    SweepTheFirstStage();
    WaitFor(Target::OPEN_INFINITY_TOWER);
    Read("The Infinity Tower has appeared!", "lesson-tower-sweep-01");
    Read("Nobody has ever seen its top.");
    Follow(Target::OPEN_INFINITY_TOWER, "Tap here to see where you can go.", Home(), "Contents/Growth",
           "lesson-tower-sweep-02-growth");
    // Checked once the first tap in the lobby has been made, since a result still open would lie
    // over the lesson.
    EXPECT_FALSE(Player.IsVisible("PopupSweepResult")) << "the sweep's result closed";
    // Checked while the lesson is still running, so the action must be cleared when it is used and
    // not only when the lesson ends.
    EXPECT_FALSE(Lessons().EndAction) << "run once, then forgotten";
    Follow(Target::OPEN_INFINITY_TOWER, "Tap Infinity Tower.", Home(), "GrowthSubMenu/Tower", "lesson-tower-sweep-03");
    Read("Each floor is harder than the last.");
    Read("Some floors have rules of their own, so look before you enter.");
    Read("Sweep the floors you have cleared for daily rewards.");
    WaitForTheEnd();
    EXPECT_TRUE(Player.IsVisible("MainInfinityTowerPanel"));
}

TEST_F(LessonJourney, AnAccountAlreadyAtTheTowerLevelIsLedThereAtLoginOnEveryScreenShape)
{
    const int tower = DataManager::GameSettings().ContentsUnlockLevel_InfinityTower;
    // Arranged once for all the rounds, so each round has to put the account back before the next
    // one begins.
    Arrange(tower, 10, {Target::OPEN_INFINITY_TOWER});
    // The widths are about 1.78, 1.33 and 2.37 times the heights: a usual screen, a taller one and
    // a wider one.
    for (const auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}})
    {
        // The rounds share the same lines, so a failure needs the size beside it to tell which one
        // it came from.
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
        Read("Some floors have rules of their own, so look before you enter.");
        Read("Sweep the floors you have cleared for daily rewards.");
        WaitForTheEnd();
        Lessons().CleanUp();
        // Seen now; the next shape starts it again.
        Game.Server().EditAccounts([](DevServer::Account& account) {
            // Erased on the server before the login below, which then brings an account with the
            // lesson still to see. In the other order the game would hold it as done, and WaitFor
            // in the next round would have nothing to find.
            account.TutorialsDone.erase(static_cast<int>(Target::OPEN_INFINITY_TOWER));
        });
        Game.LogIn();
    }
}

TEST_F(LessonJourney, TheArenaLessonsFramesSitOnTheirControlsOnATallScreen)
{
    // Each size has a test of its own and not a round in a loop, as the tower has: an account that
    // won on one size would no longer show the empty record that ExpectANewcomersArena wants.
    PlayTheArenaLessonsOn(1024, 768);
}

TEST_F(LessonJourney, TheArenaLessonsFramesSitOnTheirControlsOnAWideScreen)
{
    // At about 2.37 to 1 against 1.33 to 1 above, this is where controls held to the screen's
    // sides or corners, such as the first box, lie farthest from the middle.
    PlayTheArenaLessonsOn(2560, 1080);
}
