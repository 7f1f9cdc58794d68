#include "engine/runtime/Log.h"
#include "engine/scene/Object.h"
#include "tests/support/Frames.h"

#include <fstream>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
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
    EXPECT_EQ(Log::TakeUncaught().size(), 1);

    Log::OpenFile(file);
    Log::Warning("second run");
    Log::OpenFile(folder / "other.log");

    EXPECT_THAT(ReadFile(file.string() + ".previous"),
                testing::AllOf(HasSubstr("first run"), HasSubstr("the lantern went out"), HasSubstr("Lamp")));
    EXPECT_THAT(ReadFile(file), testing::AllOf(HasSubstr("second run"), testing::Not(HasSubstr("first run"))));
    std::filesystem::remove_all(folder);
}
