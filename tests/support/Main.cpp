#include "engine/io/WebOpener.h"
#include "engine/platform/Profile.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace
{
// Makes each test repeatable, gives it an empty profile, and fails it for any error that the engine caught on its
// behalf.
class EngineListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        Random::Seed(1);
        WallClock::Reset();
        WebOpener::StartRecording();
        mProfile = std::filesystem::temp_directory_path() / fmt::format("lanternfall-test-{}-{}", getpid(), ++mTests);
        std::filesystem::remove_all(mProfile);
        Profile::SetDirectory(mProfile);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (const std::string& error : Log::TakeUncaught())
            ADD_FAILURE() << "Uncaught: " << error;
        std::filesystem::remove_all(mProfile);
    }

    std::filesystem::path mProfile;
    int mTests = 0;
};
} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("SDL_AUDIODRIVER", "dummy", true);
    // The device's language is the game's first guess at the player's, so it is English unless a test says otherwise.
    setenv("LC_ALL", "C.UTF-8", false);
    // The system's zone, named: left unset, every conversion of local time looks at the zone's file again, and opening
    // the bundles converts the time of each of their thousands of files.
    setenv("TZ", ":/etc/localtime", false);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EngineListener);
    return RUN_ALL_TESTS();
}
