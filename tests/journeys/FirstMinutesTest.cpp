#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/drive/DriveScript.h"
#include "engine/platform/BuildPaths.h"
#include "engine/runtime/Log.h"
#include "tests/support/game/JourneyFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace
{
// The script's pictures go to $SCREENSHOTS, or to a folder of their own that does not last.
std::stringstream WithPicturesIn(std::istream& script, const std::filesystem::path& folder)
{
    std::stringstream placed;
    for (std::string line; std::getline(script, line);)
    {
        if (line.starts_with("shot "))
            line = "shot " + (folder / line.substr(5)).string();
        placed << line << '\n';
    }
    return placed;
}

class FirstMinutes : public JourneyFixture
{
protected:
    FirstMinutes() : JourneyFixture("new") {}

    void PlayTheRoad()
    {
        std::ifstream file(BuildPaths::Source() / "tests/journeys/first_minutes.drive");
        ASSERT_TRUE(file);
        const char* pictures = std::getenv("SCREENSHOTS");
        const std::filesystem::path folder =
            pictures ? std::filesystem::path(pictures)
                     : std::filesystem::temp_directory_path() / fmt::format("first-minutes-{}", getpid());
        std::filesystem::create_directories(folder);
        std::stringstream script = WithPicturesIn(file, folder);
        std::ostringstream output;
        DriveScript::Run(Player, script, output);
    }
};
} // namespace

TEST_F(FirstMinutes, FromAnEmptyProfileByRealInputOnlyAndARestartRepeatsNothing)
{
    PlayTheRoad();
    ASSERT_FALSE(HasFatalFailure());

    Relaunch();
    StartGame();
    Player.Wait("MainRootPanel/Dock/Summon", 60);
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
