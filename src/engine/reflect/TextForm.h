#pragma once

#include "engine/runtime/Math.h"

#include <functional>
#include <optional>
#include <string_view>

// Specialise with `static T Parse(std::string_view)`, which throws on bad text, to make T a describable leaf.
template <class T>
struct TextForm;

// "x y"; a single number stands for every coordinate.
template <>
struct TextForm<Vec2>
{
    static Vec2 Parse(std::string_view text);
};

template <>
struct TextForm<Vec3>
{
    static Vec3 Parse(std::string_view text);
};

template <>
struct TextForm<Vec4>
{
    static Vec4 Parse(std::string_view text);
};

// "x y z" in degrees; a single number turns about Z.
template <>
struct TextForm<Quat>
{
    static Quat Parse(std::string_view text);
};

// "x y width height"
template <>
struct TextForm<Rect>
{
    static Rect Parse(std::string_view text);
};

// "#rrggbb", "#rrggbbaa" or a name; "/0.5" after any of them sets the alpha.
template <>
struct TextForm<Color>
{
    static Color Parse(std::string_view text);
    // Adds to the names "white", "black" and "clear"; the theme does.
    static void SetNames(std::function<std::optional<Color>(std::string_view)> lookup);
};

class DateTime;

// "yyyy-MM-dd HH:mm:ss"
template <>
struct TextForm<DateTime>
{
    static DateTime Parse(std::string_view text);
};

// The blank-separated numbers of the text.
std::vector<float> ParseNumbers(std::string_view text);

[[noreturn]] void ThrowMissingAsset(const std::type_info& type, std::string_view name);
