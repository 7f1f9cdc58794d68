#pragma once

#include "engine/reflect/TextForm.h"

#include <string_view>
#include <vector>

// A point of a curve with the slopes at which the curve arrives and leaves.
struct CurveKey
{
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
};

// A smooth function through keys. It holds its end values beyond them, and without keys it is 0.
class Curve
{
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    static Curve Linear(float fromValue, float toValue);
    static Curve EaseInOut(float fromValue, float toValue);

    // Reads keys such as "0:0, 0.2:1.5, 1:1". A value may be followed by its slope, or by its slopes in and out;
    // without them the curve is smooth and never overshoots a key. Throws `std::invalid_argument`.
    static Curve Parse(std::string_view text);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return mKeys; }
    bool IsEmpty() const { return mKeys.empty(); }

private:
    std::vector<CurveKey> mKeys;
};

// A random range between two curves.
struct CurveRange
{
    Curve Min;
    Curve Max;

    // Reads one curve, or two as "0:0, 1:-1 | 0:0, 1:1".
    static CurveRange Parse(std::string_view text);

    // `blend` runs from 0 for `Min` to 1 for `Max`.
    float Evaluate(float time, float blend) const;
};

template <>
struct TextForm<Curve>
{
    static Curve Parse(std::string_view text) { return Curve::Parse(text); }
};

template <>
struct TextForm<CurveRange>
{
    static CurveRange Parse(std::string_view text) { return CurveRange::Parse(text); }
};
