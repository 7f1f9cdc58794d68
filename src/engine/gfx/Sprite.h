#pragma once

#include "engine/gfx/Texture.h"

// The widths of the four edges of a nine-slice picture, in texture pixels.
struct SpriteBorder
{
    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    bool IsEmpty() const { return Left + Top + Right + Bottom <= 0; }
};

// A named area of a texture.
struct Sprite
{
    std::string Name;
    std::shared_ptr<Texture> Atlas;
    // The area in texture pixels, measured from the top left.
    int Left = 0, Top = 0, Width = 0, Height = 0;
    SpriteBorder Border;
    // Texture pixels to one unit of the reference canvas.
    float Density = 1;

    // One line: the area, the border, the density and the name of a texture in the same package.
    static constexpr std::string_view kExtensions[] = {".sprite"};
    static std::shared_ptr<Sprite> Decode(const AssetFile& file);
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
    // A white disc that fades towards its edge, for shadows, glows and plain particles.
    static const Sprite& SoftDot();

    // The natural size in canvas units.
    Vec2 Size() const { return Vec2(Width, Height) / Density; }
    // Texture coordinates of a point given from (0, 0), the bottom left, to (1, 1), the top right.
    Vec2 Uv(Vec2 point) const;
    float AlphaAt(Vec2 point) const;
};
