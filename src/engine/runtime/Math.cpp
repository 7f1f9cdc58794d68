/*
 * Stateless helpers for numbers, vectors, colours and rotations, built on GLM. Equal bounds and
 * vectors without a direction get a defined result instead of a division by zero.
 */
#include "engine/runtime/Math.h"

#include <glm/gtx/euler_angles.hpp>

namespace
{
constexpr float kShortestDirection = 1e-5f;

template <class Vector>
Vector NormalizedOrZero(Vector vector)
{
    const float length = glm::length(vector);
    return length > kShortestDirection ? vector / length : Vector(0);
}
} // namespace

Color Math::Lerp(Color from, Color to, float t)
{
    return {Lerp(from.R, to.R, t), Lerp(from.G, to.G, t), Lerp(from.B, to.B, t), Lerp(from.A, to.A, t)};
}

float Math::InverseLerp(float from, float to, float value)
{
    // Reversed bounds work too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Math::MoveTowards(float from, float to, float maxStep)
{
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vec3 Math::MoveTowards(Vec3 from, Vec3 to, float maxStep)
{
    const float distance = glm::distance(from, to);
    // The test for zero matters when `maxStep` is negative: equal points would otherwise divide by
    // zero.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

Vec2 Math::Normalized(Vec2 vector)
{
    return NormalizedOrZero(vector);
}

Vec3 Math::Normalized(Vec3 vector)
{
    return NormalizedOrZero(vector);
}

float Math::SquaredLength(Vec3 vector)
{
    return glm::dot(vector, vector);
}

Quat Math::FromEuler(Vec3 degrees)
{
    const Vec3 radians = glm::radians(degrees);
    // The rightmost factor turns first. ToEuler extracts in the matching YXZ order, so the two
    // must change together.
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

Vec3 Math::ToEuler(Quat rotation)
{
    Vec3 radians;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), radians.y, radians.x, radians.z);
    return glm::degrees(radians);
}

Quat Math::LookRotation(Vec3 forward, Vec3 up)
{
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0))
        return Quat(1, 0, 0, 0);
    Vec3 x = Normalized(glm::cross(up, z));
    // The cross product vanishes when `up` is zero or parallel to `forward`. Looking straight up
    // or down then gives x = (1, 0, 0); a flatter direction falls back on the Y axis as up.
    if (x == Vec3(0))
        x = Normalized(glm::cross(std::abs(z.y) > 0.5f ? Vec3(0, 0, -z.y) : Vec3(0, 1, 0), z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}
