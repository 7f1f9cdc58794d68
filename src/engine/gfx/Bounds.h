#pragma once

#include "engine/runtime/Math.h"

#include <limits>

// An axis-aligned box. It starts out empty.
struct Bounds
{
    Vec3 Min{std::numeric_limits<float>::max()};
    Vec3 Max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return Min.x > Max.x; }
    Vec3 Center() const { return IsEmpty() ? Vec3(0) : (Min + Max) * 0.5f; }
    Vec3 HalfSize() const { return IsEmpty() ? Vec3(0) : (Max - Min) * 0.5f; }

    void Include(Vec3 point);
    void Include(const Bounds& other);
    Bounds Transformed(const Mat4& matrix) const;
    // False only when the box is certain to be out of sight of a projection.
    bool MayBeSeen(const Mat4& toClipSpace) const;
};
