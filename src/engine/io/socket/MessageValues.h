#pragma once

#include "engine/gfx/Ray.h"

#include <array>

namespace MessageSocket
{
// Sixteen bytes that travel as two words.
struct Decimal
{
    uint64_t longValue1 = 0;
    uint64_t longValue2 = 0;
};
using Guid = Decimal;

using Color32 = std::array<uint8_t, 4>;

struct Plane
{
    Vec3 Normal{0};
    float Distance = 0;
};

// The packed form of a number takes one byte up to `kLargestInOneByte`, then two, then three; beyond that, its first
// byte counts the bytes that follow.
namespace Packing
{
inline constexpr uint64_t kLargestInOneByte = 240;
inline constexpr uint64_t kLargestInTwoBytes = 2287;
inline constexpr uint64_t kLargestInThreeBytes = 67823;
inline constexpr uint8_t kThreeByteMark = 249;
inline constexpr uint8_t kCountedMarkBase = 247;
} // namespace Packing
} // namespace MessageSocket
