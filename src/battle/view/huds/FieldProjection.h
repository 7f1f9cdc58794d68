#pragma once

#include "engine/runtime/Math.h"

namespace FieldProjection
{
// Where the battle camera shows that point of the world, as a position for an interface object.
Vec3 ToScreen(Vec3 point);
} // namespace FieldProjection
