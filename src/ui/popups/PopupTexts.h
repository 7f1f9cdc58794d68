#pragma once

// The ids of texts that many popups share.
namespace PopupTexts
{
inline constexpr int kYes = 1;
inline constexpr int kNo = 223;
inline constexpr int kNotice = 3004;
inline constexpr int kBuy = 3167;
inline constexpr int kRewards = 3337;
} // namespace PopupTexts
