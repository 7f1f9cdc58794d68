#include "engine/drive/DriveScript.h"
#include "engine/platform/BuildPaths.h"
#include "engine/runtime/Log.h"
#include "tools/driver/Launch.h"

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
} // namespace

TEST(FirstMinutes, FromAnEmptyProfileByRealInputOnly)
{
    std::ifstream file(BuildPaths::Source() / "tests/journeys/first_minutes.drive");
    ASSERT_TRUE(file);
    const char* pictures = std::getenv("SCREENSHOTS");
    const std::filesystem::path folder =
        pictures ? std::filesystem::path(pictures)
                 : std::filesystem::temp_directory_path() / fmt::format("first-minutes-{}", getpid());
    std::filesystem::create_directories(folder);
    std::stringstream script = WithPicturesIn(file, folder);

    Launch game;
    game.Play();
    std::ostringstream output;
    DriveScript::Run(game.Player(), script, output);
    EXPECT_EQ(Log::UncaughtCount(), 0);
}
