#pragma once

#include "engine/ui/ScreenMesh.h"

// Values that several screens share.
namespace Constant
{
// How many teams the player can set up.
namespace Team
{
inline constexpr int MaxCountAtArena = 1;
inline constexpr int MaxCountAtClan = 1;
inline constexpr int MaxCountAtColosseum = 3;
inline constexpr int MaxCountAsNormal = 5;
} // namespace Team

namespace Time
{
// Seconds.
inline constexpr float LongPressTime = 1.2f;
} // namespace Time

namespace Color
{
inline constexpr ::Color selectedTeamNumColor{12 / 255.f, 18 / 255.f, 33 / 255.f, 1};
inline constexpr ::Color normalTeamNumColor{171 / 255.f, 185 / 255.f, 196 / 255.f, 1};
} // namespace Color

namespace Material
{
inline constexpr UiMaterial GrayscaleMaterial = UiMaterial::Grayscale;
inline constexpr UiMaterial BrighterGrayscaleMaterial = UiMaterial::BrighterGrayscale;
} // namespace Material

namespace StoredKeys
{
inline constexpr const char* SummonBPTime = "SummonBPTime";
inline constexpr const char* SummonResourceTime = "SummonResourceTime";
} // namespace StoredKeys
} // namespace Constant
