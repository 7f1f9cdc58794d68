#pragma once

#include "core/data/records/PromotionProtos.h"
#include "engine/runtime/OpenerSlot.h"

// The event pages that the rolling-banner table names and that the login has enabled.
namespace EventPages
{
// The values of a row's `makePopupType`.
inline constexpr int kShownAtStart = 1;
inline constexpr int kMissions = 2;

bool IsEnabled(const ProtoData::RollingBannerProto& row);
// Their template names, in table order.
std::vector<std::string> OfType(int makePopupType);
// Makes the page on first use; the pages fill it.
inline OpenerSlot<void(const std::string& popupName)> Open{"the event pages"};
} // namespace EventPages
