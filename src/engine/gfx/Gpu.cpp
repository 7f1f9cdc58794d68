/*
 * Maps drawing settings onto OpenGL ES state. Each setter issues its calls every time and compares
 * with nothing set before, so the last call wins and stays in force for later draws.
 */
#include "engine/gfx/Gpu.h"

#include <GLES3/gl3.h>

namespace Gpu
{
namespace
{

bool sHasContext = false;

void Switch(GLenum capability, bool enabled)
{
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

} // namespace

bool HasContext()
{
    return sHasContext;
}

void SetHasContext(bool hasContext)
{
    sHasContext = hasContext;
}

void SetBlend(Blend blend)
{
    Switch(GL_BLEND, blend == Blend::Alpha);
    // Source colour already carries its alpha, so it is added whole and only the destination is
    // scaled.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SetDepth(Depth depth)
{
    Switch(GL_DEPTH_TEST, depth != Depth::Off);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(depth == Depth::TestAndWrite);
}

void SetCull(Cull cull)
{
    Switch(GL_CULL_FACE, cull != Cull::None);
    glCullFace(cull == Cull::Clockwise ? GL_BACK : GL_FRONT);
}

void SetColorWrite(bool enabled)
{
    glColorMask(enabled, enabled, enabled, enabled);
}

void SetScissor(int x, int y, int width, int height)
{
    glEnable(GL_SCISSOR_TEST);
    // A negative size is an error in OpenGL that would leave the old rectangle in force.
    glScissor(x, y, width > 0 ? width : 0, height > 0 ? height : 0);
}

void ClearScissor()
{
    glDisable(GL_SCISSOR_TEST);
}

void Clear(const Color& color)
{
    glClearColor(color.R * color.A, color.G * color.A, color.B * color.A, color.A);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ClearDepth()
{
    // The depth mask also governs glClear, so a clear after Depth::Test would otherwise change
    // nothing.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

Statistics& FrameStatistics()
{
    static Statistics sStatistics;
    return sStatistics;
}

} // namespace Gpu
