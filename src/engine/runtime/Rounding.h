#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Rounding as the game's rules mean it: halves go to the even neighbour, unlike std::round.
namespace Rounding
{
inline float Round(float value)
{
    return std::nearbyint(value);
}
inline double Round(double value)
{
    return std::nearbyint(value);
}

inline double Round(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return Round(value * scale) / scale;
}

// Cuts toward zero. Defined for every value, as a cast is not: it stops at the type's limits, and NaN gives 0.
template <class Integer = int>
Integer Truncate(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

inline int RoundToInt(double value)
{
    return Truncate(Round(value));
}
inline int FloorToInt(double value)
{
    return Truncate(std::floor(value));
}
inline int CeilToInt(double value)
{
    return Truncate(std::ceil(value));
}
inline int64_t RoundToInt64(double value)
{
    return Truncate<int64_t>(Round(value));
}
} // namespace Rounding
