#pragma once

#include "engine/runtime/Math.h"

// The graphics context and its drawing state.
namespace Gpu
{

// Shaders write premultiplied colour, so an alpha of 0 under Blend::Alpha adds light.
enum class Blend
{
    Opaque,
    Alpha
};

enum class Depth
{
    Off,
    Test,
    TestAndWrite
};

enum class Cull
{
    None,
    Clockwise,
    CounterClockwise
};

struct Statistics
{
    int DrawCalls = 0;
    int Triangles = 0;
};

bool HasContext();
// Called by whoever creates and destroys the context.
void SetHasContext(bool hasContext);

void SetBlend(Blend blend);
void SetDepth(Depth depth);
void SetCull(Cull cull);
void SetColorWrite(bool enabled);
// In pixels from the bottom left.
void SetScissor(int x, int y, int width, int height);
void ClearScissor();
void Clear(const Color& color);
void ClearDepth();

// What the frame being drawn, or else the last one, has cost.
Statistics& FrameStatistics();

} // namespace Gpu
