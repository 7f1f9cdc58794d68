/*
 * Replays a driver script from the source tree on the given player, after redirecting its picture
 * lines to one folder.
 */
#include "tests/support/game/DriveScripts.h"

#include "engine/drive/DriveScript.h"
#include "engine/platform/BuildPaths.h"
#include "engine/runtime/Format.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace
{
std::stringstream WithPicturesIn(std::istream& script, const std::filesystem::path& folder)
{
    std::stringstream placed;
    for (std::string line; std::getline(script, line);)
    {
        // The folder goes in front of the name: with /tmp/x, "shot lobby.png" becomes "shot
        // /tmp/x/lobby.png". Other lines pass through unchanged.
        if (line.starts_with("shot "))
            line = "shot " + (folder / line.substr(5)).string();
        placed << line << '\n';
    }
    return placed;
}
} // namespace

void PlayScript(Driver& player, const std::filesystem::path& script)
{
    std::ifstream file(BuildPaths::Source() / script);
    // A failed assertion leaves only this function, so the calling test is marked failed but runs
    // on.
    ASSERT_TRUE(file) << script;
    const char* pictures = std::getenv("SCREENSHOTS");
    // The process id in the name keeps runs of the same script in separate processes apart.
    const std::filesystem::path folder =
        pictures ? std::filesystem::path(pictures)
                 : std::filesystem::temp_directory_path() / fmt::format("{}-{}", script.stem().string(), getpid());
    std::filesystem::create_directories(folder);
    std::stringstream placed = WithPicturesIn(file, folder);
    std::ostringstream output;
    DriveScript::Run(player, placed, output);
}
