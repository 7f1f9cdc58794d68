#pragma once

#include "engine/reflect/TextForm.h"

// A point of a rectangle, or a span across it, in fractions from the bottom left.
struct Anchor
{
    Vec2 Min{0.5f}, Max{0.5f};

    Vec2 Middle() const { return (Min + Max) * 0.5f; }
};

// Words joined by "-": left, right, top, bottom, center, and fill, which spans every axis that no other word names.
// Also the numbers "x y" or "minX minY maxX maxY".
template <>
struct TextForm<Anchor>
{
    static Anchor Parse(std::string_view text);
};
