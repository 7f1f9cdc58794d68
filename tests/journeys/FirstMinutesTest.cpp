/*
 * Plays the opening of the game from a script on the "new" profile, then relaunches and checks
 * that no story, reward popup or lesson returns and that the lessons are stored as done.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Log.h"
#include "tests/support/game/DriveScripts.h"
#include "tests/support/game/JourneyFixture.h"

#include <gtest/gtest.h>

namespace
{
class FirstMinutes : public JourneyFixture
{
protected:
    FirstMinutes() : JourneyFixture("new") {}

    void PlayTheRoad() { PlayScript(Player, "tests/journeys/first_minutes.drive"); }
};
} // namespace

TEST_F(FirstMinutes, FromAnEmptyProfileByRealInputOnlyAndARestartRepeatsNothing)
{
    PlayTheRoad();
    // A fatal assertion inside PlayScript leaves only that function, so without this line the
    // restart would be judged on a road half played.
    ASSERT_FALSE(HasFatalFailure());

    Relaunch();
    StartGame();
    Player.Wait("MainRootPanel/Dock/Summon", 60);
    // The checks below are for absence and would pass too early if a popup were still about to
    // open.
    Player.RunSeconds(5);
    Shot("first-minutes-32-after-restart");
    EXPECT_FALSE(Player.IsVisible("PopupStory"));
    EXPECT_FALSE(Player.IsVisible("PopupDailyReward"));
    EXPECT_FALSE(Player.IsVisible("PopupSpecialAccessRewards"));
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/Dimmer"));
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/New/Dimmer"));
    for (const TUTORIAL_TARGET lesson :
         {TUTORIAL_TARGET::BATTLE, TUTORIAL_TARGET::OPEN_GACHASOUL, TUTORIAL_TARGET::FIRST_LOGIN})
        EXPECT_NE(DataManager::UserData()->TutorialComplete->at(lesson), 0) << EnumName(lesson);

    // The summon store opens as it does for anyone.
    Player.Tap("MainRootPanel/Dock/Summon");
    Player.Wait("SummonStorePanel", 10);
    Player.RunSeconds(2);
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/New/Dimmer"));
    EXPECT_EQ(Log::UncaughtCount(), 0);
}
