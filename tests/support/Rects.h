#pragma once

#include "engine/runtime/Math.h"

// Whether two rectangles share any area; rectangles that only touch do not.
inline bool Overlaps(const Rect& a, const Rect& b)
{
    return !a.Intersection(b).IsEmpty();
}

inline bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.Min.x >= outer.Min.x && inner.Min.y >= outer.Min.y && inner.Max.x <= outer.Max.x &&
           inner.Max.y <= outer.Max.y;
}
