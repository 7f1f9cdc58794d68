#pragma once

#include "engine/gfx/Bitmap.h"

// Single pictures out of the installed fonts. Each fits a square of `side` pixels; a glyph or a font that does not
// exist is a std::runtime_error.
namespace Glyphs
{
// One colour emoji, which may be a joined sequence or a flag.
Bitmap Emoji(std::string_view text, int side);
// A white Material Design icon, by name ("sword").
Bitmap Symbol(const std::string& name, int side);
} // namespace Glyphs
