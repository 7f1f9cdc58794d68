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
// The largest bound on blocks from the heap that the allocator accepts.
constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kHeldFreeTop = 64 << 20;

// Blocks of up to 32 MB (pictures, sounds, meshes, the frame's vertices) come from the heap, and the free space at its
// top stays with the process: taken from the system and given back each time, they cost a page fault for every 4 KB a
// frame touched. Fixed bounds also keep the allocator from raising them as it goes. Each scene change returns the free
// pages anywhere in the heap (`Scenes`), so memory stays flat from round to round.
const bool kHeapSettings =
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 1 && mallopt(M_TRIM_THRESHOLD, kHeldFreeTop) == 1;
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
    mOpensAudio = true;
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
    // The last frame waits for no next one, so quitting takes no longer than the frame itself.
    for (int frame = 0; !mQuitRequested && frame != frameLimit; ++frame)
    {
        ShowFrame();
        if (!mQuitRequested && frame + 1 != frameLimit)
            WaitForNextFrame();
    }
    Lifecycle::SendQuit();
}

void Application::RunFrame()
{
    ShowFrame();
    WaitForNextFrame();
}

void Application::ShowFrame()
{
    if (HasWindow())
        mWindow->PumpEvents();
    const Clock::time_point previousStart = std::exchange(mFrameStart, Clock::now());
    Frame::Run(std::chrono::duration<float>(mFrameStart - previousStart).count());
    if (HasWindow() && !mPaused)
        mWindow->Present();
}

void Application::WaitForNextFrame()
{
    if (std::exchange(mOpensAudio, false))
        AudioDevice::Open();
    const int frameRate = mPaused ? kPausedFrameRate : Screen::Instance().TargetFrameRate;
    if (frameRate > 0)
        std::this_thread::sleep_until(mFrameStart + std::chrono::nanoseconds(std::chrono::seconds(1)) / frameRate);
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
