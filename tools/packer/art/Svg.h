#pragma once

#include "engine/gfx/Bitmap.h"

namespace Svg
{
// Draws a document, gradients, filters and text included, with `density` pixels to each of its units.
// Throws std::runtime_error when it cannot be drawn.
Bitmap Draw(std::string_view document, float density);
} // namespace Svg
