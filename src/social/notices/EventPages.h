#pragma once

#include "core/data/records/PromotionProtos.h"

// The event pages that the rolling-banner table names and that the login has enabled.
namespace EventPages
{
// The values of a row's `makePopupType`.
inline constexpr int kShownAtStart = 1;
inline constexpr int kMissions = 2;

bool IsEnabled(const ProtoData::RollingBannerProto& row);
// Their template names, in table order.
std::vector<std::string> OfType(int makePopupType);
// Makes the page on first use; defined beside the pages.
void Open(const std::string& popupName);
} // namespace EventPages
