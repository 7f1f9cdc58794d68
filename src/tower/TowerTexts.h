#pragma once

#include <string>

// The tower's own texts, and the floor number as the tower writes it.
namespace TowerTexts
{
inline constexpr int kFloor = 719;
inline constexpr int kClimber = 1290020;
inline constexpr int kNoPlaysTitle = 3004;
inline constexpr int kNoPlaysLeft = 700121;

std::string Floor(int floor);
} // namespace TowerTexts
