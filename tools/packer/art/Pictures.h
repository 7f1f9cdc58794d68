#pragma once

#include "tools/packer/PackContext.h"

#include <array>

// Pictures are drawn with this many pixels to a unit of the reference canvas, unless they ask otherwise.
inline constexpr float kDefaultDensity = 2;

// The contents of a ".sprite" file: an area of a texture of the same bundle. Lengths are texture pixels.
struct SpriteEntry
{
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::array<float, 4> Border{}; // Left, top, right, bottom.
    float Density = kDefaultDensity;
    std::string Texture;

    static SpriteEntry Parse(const std::string& text);
    std::string Text() const;
};

struct Picture
{
    std::string Png;
    float Density = kDefaultDensity;
    std::array<float, 4> Border{}; // Nine-slice edges in canvas units: left, top, right, bottom.
};

namespace Pictures
{
// Makes a picture loadable under `name` both as a texture and as a sprite. Small sprites join their bundle's atlas.
void Emit(PackContext& context, const Destination& target, const std::string& name, const Picture& picture,
          const SourceLine& origin);
} // namespace Pictures
