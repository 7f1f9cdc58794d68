/*
 * Checks the log's file, its list of recent lines and the limiter for repeated lines. The file
 * tests open a log in a temporary folder named after the process, write through the static log
 * functions and read the files back, among them the ones set aside at a new run or at the size
 * cap. Opening another file ends the writing to the one before, which is also how a test imitates
 * a new run.
 */
#include "engine/runtime/Log.h"
#include "engine/scene/Object.h"
#include "tests/support/Frames.h"

#include <fstream>
#include <gmock/gmock.h>
#include <thread>

using testing::HasSubstr;

namespace
{
// A file that is missing or cannot be opened reads as an empty string, so the check on its content
// fails without an exception.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

struct Faulty : Component
{
    void OnUpdate() override { throw std::runtime_error("the lantern went out"); }
};
} // namespace

TEST(Log, TheFileReceivesUncaughtErrorsAndKeepsThePreviousRun)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("log-{}", getpid());
    const std::filesystem::path file = folder / "engine.log";
    Log::OpenFile(file);
    Log::Info("first run");
    Object::Create("Lamp")->Add<Faulty>();
    RunFrames();
    // Taking the error from the list does not remove it from the file, where it is looked for
    // further down.
    EXPECT_EQ(Log::TakeUncaught().size(), 1);

    // Opening the same path again moves the old content to the file ending in ".previous" before
    // the new run writes.
    Log::OpenFile(file);
    Log::Warning("second run");
    Log::OpenFile(folder / "other.log");

    EXPECT_THAT(ReadFile(file.string() + ".previous"),
                testing::AllOf(HasSubstr("first run"), HasSubstr("the lantern went out"), HasSubstr("Lamp")));
    EXPECT_THAT(ReadFile(file), testing::AllOf(HasSubstr("second run"), testing::Not(HasSubstr("first run"))));
    std::filesystem::remove_all(folder);
}

TEST(Log, TheFileStartsAgainAtItsCapAndKeepsWhatItHeldBeside)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("log-cap-{}", getpid());
    const std::filesystem::path file = folder / "engine.log";
    Log::OpenFile(file);
    const std::string line(1000, 'x');
    // About one and a half times the cap, so the file starts again once, not twice, and the first
    // lines are still in the earlier file.
    const auto lines = static_cast<int>(Log::kMostFileBytes / line.size() * 3 / 2);
    for (int index = 0; index < lines; ++index)
        Log::Info(fmt::format("{} {}", index, line));
    Log::Info("the newest");

    const std::string kept = ReadFile(file);
    const std::string earlier = ReadFile(Log::EarlierFile(file));
    EXPECT_LE(std::filesystem::file_size(file), Log::kMostFileBytes);
    EXPECT_LE(std::filesystem::file_size(Log::EarlierFile(file)), Log::kMostFileBytes);
    EXPECT_THAT(kept, HasSubstr("the newest"));
    EXPECT_TRUE(earlier.starts_with("0 x")) << "the run's first lines are beside it";
    EXPECT_TRUE(kept.starts_with(fmt::format("{} x", std::ranges::count(earlier, '\n'))))
        << "and its lines follow them without a gap";

    Log::OpenFile(file);
    EXPECT_FALSE(std::filesystem::exists(Log::EarlierFile(file))) << "the next run keeps the last one's newest lines";
    Log::OpenFile(folder / "other.log");
    std::filesystem::remove_all(folder);
}

TEST(Log, ARepeatedLineIsCutAndLeftOutBeyondABurstUntilAQuietWhileHasPassed)
{
    constexpr std::chrono::milliseconds kQuiet{100};
    Log::Repeated repeated(Log::Level::Info, kQuiet);
    // The log may already hold lines, so the growth is measured from here.
    const size_t before = Log::Recent().size();
    repeated(std::string(150, 'a') + std::string(100, 'b'));
    // 250 characters are cut to 200 and the dots are added to those.
    EXPECT_EQ(Log::Recent().back().Text, std::string(150, 'a') + std::string(50, 'b') + "...");
    // The é takes two bytes, so the text is one byte too long and a cut at the limit would split
    // the character. The cut moves back to before it.
    repeated(std::string(Log::Repeated::kLongest - 1, 'c') + "é");
    EXPECT_EQ(Log::Recent().back().Text, std::string(Log::Repeated::kLongest - 1, 'c') + "...")
        << "cut where a character begins";

    // Two lines are already out, so this brings the calls to kBurst + 5. The first kBurst are
    // logged, the last of them numbered kBurst - 1, and 5 are left out.
    for (int line = 2; line < Log::Repeated::kBurst + 5; ++line)
        repeated(fmt::format("line {}", line));
    // The list of recent lines holds at most 200, so the growth may be hidden by that limit.
    EXPECT_EQ(Log::Recent().size(), std::min<size_t>(before + Log::Repeated::kBurst, 200));
    EXPECT_EQ(Log::Recent().back().Text, fmt::format("line {}", Log::Repeated::kBurst - 1));

    std::this_thread::sleep_for(kQuiet * 2);
    repeated("after a while");
    const std::vector<Log::Line> recent = Log::Recent();
    EXPECT_EQ(recent.back().Text, "after a while");
    // The count of omitted lines is written only when the next line gets through, just before it.
    EXPECT_EQ(recent[recent.size() - 2].Text, "5 more lines like the one before were left out");
}
