/*
 * Runs the registered passes over a cleared screen once a frame, then uses a few milliseconds to
 * warm up shaders. The screen is the window's framebuffer or, with no window, an offscreen target
 * that the same code draws into and reads from. State is reset before each pass and warm-up step,
 * so none depends on what the one before left behind.
 */
#include "engine/gfx/Renderer.h"

#include "engine/gfx/Gpu.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Frame.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <chrono>

namespace
{

// Each step may take the driver some milliseconds; once this much has gone, the rest waits for the next frame.
constexpr std::chrono::milliseconds kWarmUpPerFrame{6};

// Without a window a frame is drawn only when someone asks for a picture.
const Frame::Hook kDraw(Frame::Phase::Draw, [] {
    if (Application::Instance().IsPaused())
        return;
    if (Application::Instance().HasWindow())
        Renderer::Instance().DrawFrame();
    // Runs without a window too, as long as a context exists.
    Renderer::Instance().ContinueWarmUp();
});

} // namespace

Renderer& Renderer::Instance()
{
    static Renderer sInstance;
    return sInstance;
}

void Renderer::AddPass(int order, std::function<void()> draw)
{
    // Keeps the passes sorted, with equal orders in the order they were added. A pass must not add
    // another while it draws, because inserting invalidates the loop in DrawFrame.
    mPasses.insert(std::ranges::upper_bound(mPasses, order, {}, &Pass::Order), Pass{order, std::move(draw)});
}

void Renderer::AddWarmUp(std::size_t steps, std::function<void(std::size_t)> step)
{
    mWarmUps.push_back({steps, std::move(step)});
}

void Renderer::StartWarmUp()
{
    mIsWarmUpStarted = true;
}

bool Renderer::IsWarmingUp() const
{
    // Turns true again if more warm-ups are added after the earlier ones have finished.
    return mIsWarmUpStarted && mWarmUp < mWarmUps.size();
}

void Renderer::ContinueWarmUp()
{
    if (!IsWarmingUp() || !Gpu::HasContext())
        return;
    const auto start = std::chrono::steady_clock::now();
    do
    {
        // The reference is read again after the step has run, so a step must not call AddWarmUp,
        // which can move the list.
        const WarmUp& warmUp = mWarmUps[mWarmUp];
        if (mWarmUpStep < warmUp.Steps)
        {
            BeginPass();
            warmUp.Step(mWarmUpStep++);
        }
        // Also skips a warm-up with no steps. The time is checked only after a step, so each frame
        // makes progress even when one step overruns the limit.
        if (mWarmUpStep >= warmUp.Steps)
        {
            ++mWarmUp;
            mWarmUpStep = 0;
        }
    } while (IsWarmingUp() && std::chrono::steady_clock::now() - start < kWarmUpPerFrame);
}

void Renderer::DrawFrame()
{
    Application::Instance().RequireGraphics();
    Gpu::FrameStatistics() = {};
    // The clear needs this reset as well, since a leftover scissor would spare part of the screen.
    BeginPass();
    Gpu::Clear(Color{0, 0, 0, 1});
    for (const Pass& pass : mPasses)
    {
        BeginPass();
        pass.Draw();
    }
}

void Renderer::BeginPass()
{
    ActivateScreen();
    Gpu::ClearScissor();
    Gpu::SetBlend(Gpu::Blend::Alpha);
    Gpu::SetDepth(Gpu::Depth::Off);
    Gpu::SetCull(Gpu::Cull::None);
}

Bitmap Renderer::Screenshot()
{
    DrawFrame();
    // The last pass may have left another target bound.
    ActivateScreen();
    Bitmap picture(Screen::Instance().Width(), Screen::Instance().Height());
    glReadPixels(0, 0, picture.Width(), picture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, &picture.At(0, 0));
    // GL returns the bottom row first, so rows are swapped from the outside in. With height 5,
    // rows 0 and 4 and then 1 and 3 change places, and row 2 stays.
    for (int top = 0, bottom = picture.Height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&picture.At(0, top), &picture.At(0, top) + picture.Width(), &picture.At(0, bottom));
    return picture;
}

std::shared_ptr<RenderTarget> Renderer::CaptureScreen()
{
    auto capture = std::make_shared<RenderTarget>(Screen::Instance().Width(), Screen::Instance().Height());
    // Checked first because DrawFrame would otherwise ask for graphics itself.
    if (Gpu::HasContext())
    {
        DrawFrame();
        capture->CopyScreen();
    }
    return capture;
}

void Renderer::ActivateScreen()
{
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
    glViewport(0, 0, Screen::Instance().Width(), Screen::Instance().Height());
}

unsigned Renderer::ScreenFramebuffer()
{
    if (Application::Instance().HasWindow())
        return 0;
    const Screen& screen = Screen::Instance();
    if (!mOffscreen || mOffscreen->Size() != screen.Size())
        mOffscreen = std::make_shared<RenderTarget>(screen.Width(), screen.Height());
    return mOffscreen->Framebuffer();
}
