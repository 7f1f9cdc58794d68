#pragma once

#include "engine/runtime/Math.h"

// A half-line; its direction has length 1.
struct Ray
{
    Vec3 Origin{0};
    Vec3 Direction{0, 0, 1};

    Vec3 At(float distance) const { return Origin + Direction * distance; }
};
