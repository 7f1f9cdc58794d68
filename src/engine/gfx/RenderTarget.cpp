/*
 * Wraps a texture in a framebuffer whose GL objects are made on first use, so a target can be
 * created and cleared without a context. Clearing is only noted at first; Prepare carries it out,
 * and each way to the framebuffer goes through Prepare. Copies and reads bind their own targets,
 * and their order matters because Prepare may rebind both the read and the draw side.
 */
#include "engine/gfx/RenderTarget.h"

#include "engine/gfx/Gpu.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Screen.h"

#include <GLES3/gl3.h>

RenderTarget::RenderTarget(int width, int height) : Texture(width, height) {}

RenderTarget::~RenderTarget()
{
    // A target that was never used has no GL objects, and without a context there is nothing to
    // delete them with.
    if (mFramebuffer == 0 || !Gpu::HasContext())
        return;
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteRenderbuffers(1, &mDepth);
}

void RenderTarget::Prepare()
{
    // The texture has to exist first, since its handle becomes the colour attachment.
    Texture::Prepare();
    if (!mMustClear)
        return;

    GLint current = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    if (mFramebuffer == 0)
        CreateFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    // A scissor would limit the clear to its rectangle, so it is switched off and put back
    // afterwards.
    glDisable(GL_SCISSOR_TEST);
    Gpu::Clear(Color{0, 0, 0, 0});
    if (scissored)
        glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(current));
    mMustClear = false;
}

void RenderTarget::CreateFramebuffer()
{
    // Leaves the new framebuffer bound; Prepare restores the previous one.
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Handle(), 0);
}

unsigned RenderTarget::ColorFramebuffer()
{
    Prepare();
    return mFramebuffer;
}

// Cameras clear the depth before they draw, so it starts out as it may.
unsigned RenderTarget::Framebuffer()
{
    Prepare();
    // The depth buffer is attached once and then stays for the target's life.
    if (mDepth != 0)
        return mFramebuffer;
    GLint current = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width(), Height());
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(current));
    return mFramebuffer;
}

void RenderTarget::Activate()
{
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(0, 0, Width(), Height());
}

void RenderTarget::CopyScreen()
{
    const unsigned screen = Renderer::Instance().ScreenFramebuffer();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, ColorFramebuffer());
    // Bound after ColorFramebuffer, which may bind both sides again while it prepares the target.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
    Gpu::ClearScissor();
    // The destination runs from Height down to 0, which flips the picture: the screen has its
    // bottom row first, the texture its top row.
    glBlitFramebuffer(0, 0, Screen::Instance().Width(), Screen::Instance().Height(), 0, Height(), Width(), 0,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

void RenderTarget::CopyFrom(RenderTarget& source)
{
    // Fetched before Activate for the same reason. Both pictures have their top row first, so this
    // copy needs no flip, and afterwards drawing still goes to this target.
    const unsigned from = source.ColorFramebuffer();
    Activate();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    Gpu::ClearScissor();
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

Bitmap RenderTarget::Read()
{
    Activate();
    Bitmap picture(Width(), Height());
    const std::span pixels(&picture.At(0, 0), picture.Pixels().size());
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Turns premultiplied colour back into plain colour: 64 at alpha 128 becomes 127. Alpha 0
    // would divide by zero and full alpha changes nothing. The cap is for colour brighter than its
    // alpha, as additive drawing leaves it: 200 at alpha 100 would give 510.
    for (Pixel& pixel : pixels)
        if (pixel.A != 0 && pixel.A != UINT8_MAX)
            for (uint8_t* channel : {&pixel.R, &pixel.G, &pixel.B})
                *channel = static_cast<uint8_t>(std::min(*channel * UINT8_MAX / pixel.A, UINT8_MAX));
    return picture;
}
