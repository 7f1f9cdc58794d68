/*
 * Evaluates keyframed motion. Sample wraps the time, evaluates each track and writes the results
 * over a pose, while RootMotion reads the separate Travel track and adds up whole loops.
 */
#include "engine/gfx/ModelClip.h"

#include <cmath>

Mat4 NodePose::Matrix() const
{
    const glm::mat3 axes = glm::mat3_cast(Rotation);
    return {Vec4(axes[0] * Scale.x, 0), Vec4(axes[1] * Scale.y, 0), Vec4(axes[2] * Scale.z, 0), Vec4(Position, 1)};
}

void NodePose::BlendTowards(const NodePose& other, float amount)
{
    Position = glm::mix(Position, other.Position, amount);
    Rotation = glm::slerp(Rotation, other.Rotation, amount);
    Scale = glm::mix(Scale, other.Scale, amount);
}

Vec4 ModelClip::Track::Evaluate(float time) const
{
    // Finds the first key later than the time. With keys at 0, 1 and 2, time 1 gives index 2, so
    // the key at 1 is the one blended from.
    const auto next = static_cast<size_t>(std::ranges::upper_bound(Times, time) - Times.begin());
    if (next == 0)
        return Values.front();
    const Vec4& from = Values[next - 1];
    if (next == Times.size() || Stepped)
        return from;
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter arc.
    const bool longWayRound = Target == Property::Rotation && glm::dot(from, Values[next]) < 0;
    return glm::mix(from, longWayRound ? -Values[next] : Values[next],
                    (time - Times[next - 1]) / (Times[next] - Times[next - 1]));
}

void ModelClip::Sample(float time, std::vector<NodePose>& pose) const
{
    // Rounding down wraps negative times too: with a length of 2, time 5 becomes 1 and -0.5
    // becomes 1.5.
    if (Loops && Length > 0)
        time -= std::floor(time / Length) * Length;
    for (const Track& track : Tracks)
    {
        const Vec4 value = track.Evaluate(time);
        NodePose& node = pose.at(track.Node);
        switch (track.Target)
        {
        case Track::Property::Position: node.Position = Vec3(value); break;
        // Blending the keys linearly shortens a quaternion, so it is brought back to unit length.
        case Track::Property::Rotation: node.Rotation = glm::normalize(Quat(value.w, value.x, value.y, value.z)); break;
        case Track::Property::Scale: node.Scale = Vec3(value); break;
        }
    }
}

Vec3 ModelClip::RootMotion(float time) const
{
    if (Travel.Times.empty())
        return Vec3(0);
    const float loops = Loops && Length > 0 ? std::floor(time / Length) : 0;
    const Vec4 start = Travel.Values.front();
    // For a loop of length 2 that travels evenly from 0 to 3, time 5 gives two loops of 3 plus
    // 1.5, so 7.5.
    return Vec3((Travel.Values.back() - start) * loops + Travel.Evaluate(time - loops * Length) - start);
}
