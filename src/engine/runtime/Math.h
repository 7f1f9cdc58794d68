#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstdint>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Red, green, blue and straight alpha, each from 0 to 1. The default is opaque white.
struct Color
{
    float R = 1, G = 1, B = 1, A = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(int r, int g, int b, int a = 255)
    {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    constexpr Color operator*(Color other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
    bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle.
struct Rect
{
    Vec2 Min, Max;

    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    bool Contains(Vec2 point) const
    {
        return point.x >= Min.x && point.x < Max.x && point.y >= Min.y && point.y < Max.y;
    }
    Rect Intersection(const Rect& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }
    bool operator==(const Rect&) const = default;
};

namespace Math
{
inline float Clamp01(float value)
{
    return std::clamp(value, 0.f, 1.f);
}

// `t` is clamped to the range from 0 to 1.
template <class T>
T Lerp(T from, T to, float t)
{
    return from + (to - from) * Clamp01(t);
}
Color Lerp(Color from, Color to, float t);
// Where `value` lies between the two, from 0 to 1.
float InverseLerp(float from, float to, float value);
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
// A vector too short to have a direction gives zero.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
float SquaredLength(Vec3 vector);

// Turns about Z, then X, then Y, in degrees.
Quat FromEuler(Vec3 degrees);
Vec3 ToEuler(Quat rotation);
// The rotation that points +Z along `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
} // namespace Math
