#pragma once

#include "engine/gfx/Texture.h"

// A texture that cameras draw into; it starts out transparent. Like every texture it has its top row at v = 0, so
// whoever draws into it turns the picture upside down.
class RenderTarget : public Texture
{
public:
    RenderTarget(int width, int height);
    ~RenderTarget() override;

    // Makes it transparent. Needs no context and leaves the current target alone.
    void Clear() { mMustClear = true; }
    // Directs drawing into it, over its whole size.
    void Activate();
    // Fills it with what has been drawn on the screen so far.
    void CopyScreen();
    // Fills it with another target, smoothly scaled.
    void CopyFrom(RenderTarget& source);
    Bitmap Read();
    // With a depth buffer, which a target gets only once something draws into it: a copy of the screen needs none.
    unsigned Framebuffer();

protected:
    void Prepare() override;

private:
    void CreateFramebuffer();
    unsigned ColorFramebuffer();

    unsigned mFramebuffer = 0;
    unsigned mDepth = 0;
    bool mMustClear = true;
};
