#include "engine/platform/Application.h"

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemWindow.h"
#include "engine/runtime/Frame.h"
#include "engine/scene/Lifecycle.h"

#include <malloc.h>
#include <thread>
#include <utility>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kPausedFrameRate = 10;
constexpr int kLargeBlock = 1 << 20;

// Large blocks (pictures, sounds, meshes) come straight from the system and go back to it when freed. Left to itself,
// the allocator raises this bound after each large block is freed, and later ones stay in a heap that never shrinks: a
// round from the lobby into a battle and back then left the process a few megabytes larger each time.
const bool kLargeBlocksFromTheSystem = mallopt(M_MMAP_THRESHOLD, kLargeBlock) == 1;

void WaitForNextFrame(Clock::time_point frameStart, int frameRate)
{
    if (frameRate > 0)
        std::this_thread::sleep_until(frameStart + std::chrono::nanoseconds(std::chrono::seconds(1)) / frameRate);
}

} // namespace

Application::Application() = default;
Application::~Application() = default;

Application& Application::Instance()
{
    static Application sInstance;
    return sInstance;
}

void Application::OpenWindow(const std::string& title, int width, int height)
{
    mWindow = std::make_unique<SystemWindow>(title, width, height);
    AudioDevice::Open();
}

bool Application::HasWindow() const
{
    return mWindow && mWindow->IsVisible();
}

void Application::RequireGraphics()
{
    if (!mWindow)
        mWindow = std::make_unique<SystemWindow>();
}

void Application::Run(std::optional<int> frameLimit)
{
    mFrameStart = Clock::now();
    for (int frame = 0; !mQuitRequested && frame != frameLimit; ++frame)
        RunFrame();
    Lifecycle::SendQuit();
}

void Application::RunFrame()
{
    if (HasWindow())
        mWindow->PumpEvents();
    const Clock::time_point previousStart = std::exchange(mFrameStart, Clock::now());
    Frame::Run(std::chrono::duration<float>(mFrameStart - previousStart).count());
    if (HasWindow() && !mPaused)
        mWindow->Present();
    WaitForNextFrame(mFrameStart, mPaused ? kPausedFrameRate : Screen::Instance().TargetFrameRate);
}

void Application::SetPaused(bool paused)
{
    if (std::exchange(mPaused, paused) != paused)
        Lifecycle::SendPause(paused);
}

void Application::SetFocused(bool focused)
{
    if (std::exchange(mFocused, focused) != focused)
        Lifecycle::SendFocus(focused);
}
