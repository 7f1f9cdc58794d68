/*
 * Runs the `seed-replays` program twice through the shell in a scratch folder and compares what it
 * writes, by content and by write time. The two folder readers reduce a directory to a map keyed
 * by file name, so whole folders compare with one `==`. Both runs share one private cache
 * directory, which the first run fills and the second relies on, so their order matters.
 */
#include "engine/io/Files.h"
#include "engine/platform/BuildPaths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
std::map<std::string, std::string> ReadFolder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = Files::Read(entry.path());
    return files;
}

std::map<std::string, fs::file_time_type> TimesOf(const fs::path& folder)
{
    std::map<std::string, fs::file_time_type> times;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        times[entry.path().filename().string()] = entry.last_write_time();
    return times;
}
} // namespace

// The seeded replays depend on the packed content: a run that finds nothing cached fights the battles again and makes
// the very files that the build made, and a run that finds them cached leaves the files alone.
TEST(ReplaySeeder, TheSameContentGivesTheSameFilesAndARunAgainLeavesThemAlone)
{
    // Clearing the folder first matters: a cache left by an aborted run would keep the first run
    // from recording anything.
    const fs::path work = testing::TempDir() + "seeding";
    fs::remove_all(work);
    fs::create_directories(work);
    // The quotes keep paths with spaces whole, and `>` truncates the log, so after the second run
    // it holds that run's output alone.
    const std::string command = fmt::format("XDG_CACHE_HOME='{}' '{}' '{}' >'{}' 2>&1", (work / "cache").string(),
                                            (BuildPaths::Binaries() / "seed-replays").string(), (work / "out").string(),
                                            (work / "log").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Files::TryRead(work / "log").value_or("");
    EXPECT_NE(Files::Read(work / "log").find("Recorded"), std::string::npos) << "nothing was cached";
    const std::map<std::string, std::string> made = ReadFolder(work / "out");
    ASSERT_GE(made.size(), 5u);
    EXPECT_TRUE(made == ReadFolder(BuildPaths::SeededReplays())) << "the build's seeds differ";

    const auto times = TimesOf(work / "out");
    ASSERT_EQ(std::system(command.c_str()), 0) << Files::TryRead(work / "log").value_or("");
    EXPECT_EQ(Files::Read(work / "log").find("Recorded"), std::string::npos) << "the cache was not used";
    EXPECT_EQ(TimesOf(work / "out"), times);
    EXPECT_TRUE(ReadFolder(work / "out") == made);
    fs::remove_all(work);
}
