#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

#include <chrono>
#include <gtest/gtest.h>

namespace
{
using Clock = std::chrono::steady_clock;

double SecondsToRun(int frames)
{
    const Clock::time_point start = Clock::now();
    Application::Instance().Run(frames);
    return std::chrono::duration<double>(Clock::now() - start).count();
}
} // namespace

// At four frames a second, each frame but the last waits a quarter of a second for the next.
TEST(FrameLoopTest, WaitsBetweenFramesButNotAfterTheLast)
{
    Screen::Instance().TargetFrameRate = 4;
    EXPECT_LT(SecondsToRun(1), 0.2);
    EXPECT_GE(SecondsToRun(3), 0.45);
}
