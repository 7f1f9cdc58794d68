#pragma once

#include <cstdint>
#include <string_view>

namespace PlayableAnimation
{
// Stands for no animation.
inline constexpr int kNoAnimation = -1;

// The number that addresses an animation. Recordings store it, so the function (FNV-1a) must never change.
constexpr int AnimationHash(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (const char letter : name)
        hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    return static_cast<int>(hash);
}
} // namespace PlayableAnimation
