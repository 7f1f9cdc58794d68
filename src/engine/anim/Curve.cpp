/*
 * Piecewise cubic curves over time, read from text and sampled by value. Parsing takes the times
 * and values of all keys first and the slopes after, since a smooth slope depends on the
 * neighbouring keys. The constructor sorts the keys, and the binary search in `Evaluate` relies on
 * that order.
 */
#include "engine/anim/Curve.h"

#include "engine/anim/KeyText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
float Slope(const CurveKey& from, const CurveKey& to)
{
    return (to.Value - from.Value) / (to.Time - from.Time);
}

// Flat at peaks and troughs, and elsewhere gentle enough that the curve stays between its keys.
float SmoothSlope(const std::vector<CurveKey>& keys, std::size_t index)
{
    if (keys.size() < 2)
        return 0;
    // An end key has one segment only, which then counts as both. With three keys the pairs are 0
    // and 0, 0 and 1, 1 and 1.
    const std::size_t segmentBefore = std::max<std::size_t>(index, 1) - 1;
    const std::size_t segmentAfter = std::min(index, keys.size() - 2);
    const float before = Slope(keys[segmentBefore], keys[segmentBefore + 1]);
    const float after = Slope(keys[segmentAfter], keys[segmentAfter + 1]);
    // The harmonic mean leans towards the gentler side: slopes 1 and 3 give 1.5. Slopes of
    // opposite sign or zero give 0, which also keeps the divisor from being zero.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}
} // namespace

Curve::Curve(std::vector<CurveKey> keys) : mKeys(std::move(keys))
{
    std::ranges::sort(mKeys, {}, &CurveKey::Time);
}

Curve Curve::Linear(float fromValue, float toValue)
{
    const float slope = toValue - fromValue;
    return Curve({{0, fromValue, slope, slope}, {1, toValue, slope, slope}});
}

Curve Curve::EaseInOut(float fromValue, float toValue)
{
    return Curve({{0, fromValue}, {1, toValue}});
}

Curve Curve::Parse(std::string_view text)
{
    const std::vector<KeyText> written = KeyText::ParseList(text);
    std::vector<CurveKey> keys;
    for (const KeyText& key : written)
        keys.push_back({key.Time, KeyText::ParseNumber(key.Words.front())});

    for (std::size_t index = 0; index < keys.size(); ++index)
    {
        const std::vector<std::string>& words = written[index].Words;
        if (words.size() > 3)
            throw std::invalid_argument("a curve's key has a value and at most two slopes");
        const bool hasSlopes = words.size() > 1;
        keys[index].InTangent = hasSlopes ? KeyText::ParseNumber(words[1]) : SmoothSlope(keys, index);
        keys[index].OutTangent = hasSlopes ? KeyText::ParseNumber(words.back()) : keys[index].InTangent;
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const
{
    if (mKeys.empty())
        return 0;
    // Finds the first key strictly later than `time`, so the span below is above zero even where
    // two keys share a time.
    const auto next = std::ranges::upper_bound(mKeys, time, {}, &CurveKey::Time);
    if (next == mKeys.begin())
        return next->Value;
    const CurveKey& from = *std::prev(next);
    if (next == mKeys.end())
        return from.Value;

    const float span = next->Time - from.Time;
    const float t = (time - from.Time) / span;
    const float rest = 1 - t;
    // Hermite form: a smoothstep between the values, plus a slope term that vanishes at both keys.
    // From 0 to 1 with slopes of 1, t = 0.25 gives 0.15625 + 0.09375 = 0.25, a straight line.
    return std::lerp(from.Value, next->Value, t * t * (3 - 2 * t)) +
           span * t * rest * (from.OutTangent * rest - next->InTangent * t);
}

CurveRange CurveRange::Parse(std::string_view text)
{
    const std::size_t bar = text.find('|');
    // Without a bar both curves come from the whole text, so `blend` makes no difference.
    return {Curve::Parse(text.substr(0, bar)),
            Curve::Parse(bar == std::string_view::npos ? text : text.substr(bar + 1))};
}

float CurveRange::Evaluate(float time, float blend) const
{
    return std::lerp(Min.Evaluate(time), Max.Evaluate(time), blend);
}
