#pragma once

#include "engine/gfx/Bitmap.h"

namespace Svg
{
// Draws a document, gradients, filters and text included, with `density` pixels to each of its units.
// Throws std::runtime_error when it cannot be drawn.
Bitmap Draw(std::string_view document, float density);

// The font stack under the renderer is not safe to use from two threads of one process at once. From this call on,
// Draw gives each document that holds text to a process of its own, `program --draw DENSITY`, so that such documents
// draw in parallel; until then they draw here, one at a time. Called before any drawing.
void DrawTextApart(std::filesystem::path program);
// What `--draw DENSITY` runs: draws the document on standard input and writes the picture to standard output as its
// width and height on a line, then its pixels. On failure, writes the reason instead. Answers the exit status.
int DrawStandardInput(std::string_view density);
} // namespace Svg
