#pragma once

#include "engine/ui/UiMesh.h"

// Rounded boxes, drawn from corners that are rasterised at the size they have on the screen.
namespace Shapes
{
void AddBox(UiMesh& mesh, const Rect& area, float radius, Color tint);
// A line along the inside of the box's edge.
void AddOutline(UiMesh& mesh, const Rect& area, float radius, float thickness, Color tint);
// A box whose edge fades from `blur` inside to `blur` outside. A hollow one leaves out the solid middle.
void AddShadow(UiMesh& mesh, const Rect& area, float radius, float blur, Color tint, bool hollow);
// The current texture with its corners cut round.
void AddRoundedPicture(UiMesh& mesh, const Rect& area, const Rect& uv, float radius);
} // namespace Shapes
