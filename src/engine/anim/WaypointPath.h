#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Math.h"

#include <vector>

enum class PathType
{
    Straight,
    Smooth
};
ENUM_NAMES(PathType, Straight, Smooth)

// A route through waypoints, measured by distance so that steady progress is steady speed.
class WaypointPath
{
public:
    static constexpr int kDefaultResolution = 10;

    // A smooth path is made of `resolution` straight pieces between each two waypoints.
    WaypointPath(const std::vector<Vec3>& waypoints, PathType type, int resolution = kDefaultResolution);

    float Length() const { return mDistances.back(); }

    // The point after a share of the length, from 0 to 1.
    Vec3 PointAt(float progress) const;

private:
    void Append(Vec3 point);

    std::vector<Vec3> mPoints;
    std::vector<float> mDistances;
};
