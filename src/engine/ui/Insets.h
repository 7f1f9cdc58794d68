#pragma once

#include "engine/reflect/TextForm.h"

// A distance on each of a rectangle's four sides.
struct Insets
{
    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    Vec2 Total() const { return {Left + Right, Top + Bottom}; }
    Rect Shrink(const Rect& area) const { return {area.Min + Vec2(Left, Bottom), area.Max - Vec2(Right, Top)}; }
    bool operator==(const Insets&) const = default;
};

// "all", "horizontal vertical" or "left top right bottom".
template <>
struct TextForm<Insets>
{
    static Insets Parse(std::string_view text);
};
