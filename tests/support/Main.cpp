#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <gmock/gmock.h>

namespace
{
// Makes each test repeatable, and fails it for any error that the engine caught on its behalf.
class EngineListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { Random::Seed(1); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (const std::string& error : Log::TakeUncaught())
            ADD_FAILURE() << "Uncaught: " << error;
    }
};
} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("SDL_AUDIODRIVER", "dummy", true);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EngineListener);
    return RUN_ALL_TESTS();
}
