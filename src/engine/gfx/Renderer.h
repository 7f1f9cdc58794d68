#pragma once

#include "engine/gfx/Bitmap.h"

#include <functional>
#include <memory>
#include <vector>

class RenderTarget;

// Draws a frame: the cameras in order of depth, then the interface passes.
class Renderer
{
public:
    static Renderer& Instance();

    // Adds a pass for good; lower orders draw first. It starts on the screen with alpha blending, and with no depth
    // test, culling or scissor.
    void AddPass(int order, std::function<void()> draw);

    // Makes an offscreen context first when there is no window.
    void DrawFrame();
    // Draws a frame and reads it back.
    Bitmap Screenshot();
    // Draws a frame into a new texture. Without a context nothing is drawn and the texture stays transparent.
    std::shared_ptr<RenderTarget> CaptureScreen();

    // Steps that each draw once, unseen, with a combination of state that the game draws with, so that the driver
    // makes its code for it ahead of need. From StartWarmUp on they run a few a frame, in whatever frames pass while
    // there is a context, drawn or not.
    void AddWarmUp(std::size_t steps, std::function<void(std::size_t)> step);
    void StartWarmUp();
    bool IsWarmingUp() const;
    // Called by the frame.
    void ContinueWarmUp();

    // Directs drawing to the window, or to its stand-in when there is none.
    void ActivateScreen();
    unsigned ScreenFramebuffer();

private:
    struct Pass
    {
        int Order;
        std::function<void()> Draw;
    };

    void BeginPass();

    struct WarmUp
    {
        std::size_t Steps;
        std::function<void(std::size_t)> Step;
    };

    std::vector<Pass> mPasses;
    std::vector<WarmUp> mWarmUps;
    bool mIsWarmUpStarted = false;
    std::size_t mWarmUp = 0;
    std::size_t mWarmUpStep = 0;
    std::shared_ptr<RenderTarget> mOffscreen;
};
