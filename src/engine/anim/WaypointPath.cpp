/*
 * Flattens waypoints into points with the distance travelled up to each, so that equal steps of
 * progress cover equal lengths however unevenly the waypoints lie.
 */
#include "engine/anim/WaypointPath.h"

#include <glm/gtx/spline.hpp>

#include <stdexcept>

WaypointPath::WaypointPath(const std::vector<Vec3>& waypoints, PathType type, int resolution)
{
    if (waypoints.empty())
        throw std::invalid_argument("A path needs at least one waypoint");

    const int last = static_cast<int>(waypoints.size()) - 1;
    // Clamping repeats the end waypoints where the spline asks for neighbours beyond them.
    const auto at = [&](int index) { return waypoints[std::clamp(index, 0, last)]; };
    for (int index = 0; index < last; ++index)
    {
        Append(at(index));
        // Starts at 1, as piece 0 is the waypoint just added.
        for (int piece = 1; type == PathType::Smooth && piece < resolution; ++piece)
            Append(glm::catmullRom(at(index - 1), at(index), at(index + 1), at(index + 2),
                                   static_cast<float>(piece) / static_cast<float>(resolution)));
    }
    Append(waypoints.back());
}

void WaypointPath::Append(Vec3 point)
{
    mDistances.push_back(mPoints.empty() ? 0 : Length() + glm::distance(mPoints.back(), point));
    mPoints.push_back(point);
}

Vec3 WaypointPath::PointAt(float progress) const
{
    const float distance = Math::Clamp01(progress) * Length();
    // The first distance is 0, so `next` is at least 1. It is past the end at full progress or
    // with a single waypoint.
    const std::size_t next = std::ranges::upper_bound(mDistances, distance) - mDistances.begin();
    if (next == mPoints.size())
        return mPoints.back();
    return Math::Lerp(mPoints[next - 1], mPoints[next],
                      Math::InverseLerp(mDistances[next - 1], mDistances[next], distance));
}
