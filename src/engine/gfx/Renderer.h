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

    std::vector<Pass> mPasses;
    std::shared_ptr<RenderTarget> mOffscreen;
};
