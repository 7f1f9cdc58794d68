#pragma once

#include "engine/gfx/Bitmap.h"
#include "tools/packer/SourceFile.h"

namespace Icons
{
struct Drawing
{
    std::string List; // The stem of the list that names it.
    std::string Name;
    std::string Glyph; // As the list writes it: an emoji, "mdi:NAME", "svg:NAME", "text:TEXT" or "none".
    Bitmap Picture;
};

// Draws every icon of the lists, in their order, `side` pixels square. Throws a ContentError at a mistake.
std::vector<Drawing> DrawAll(const std::vector<SourceFile>& lists, const std::vector<SourceFile>& shapes, int side);
} // namespace Icons
