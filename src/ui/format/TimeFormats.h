#pragma once

#include "core/data/enums/StoreEnums.h"
#include "engine/runtime/DateTime.h"

// Countdowns, worded durations and last-seen labels.
namespace InterfaceUtility
{
// "07:05" below an hour, else "26:03:09".
std::string FormatTimeSpan(TimeSpan span);
std::string FormatTimeSpan(int seconds);

// In words, largest unit first and about `display` units long: "1d 2h". All but the day have a blank before them.
std::string GetTimeString(TimeSpan span, int display, bool addNewLinePerElem, bool showLastZero);
std::string GetTimeString(TimeSpan span, bool addNewLinePerElem = false, bool showLastZero = false);
// The same until a moment in UTC, by the device's clock.
std::string GetRemainTimeString(DateTime expiry, bool addRemainText, bool addNewLinePerElem = false,
                                bool showLastZero = false);

// The countdown to a store's reset; one that has run out shows zero.
std::string GetRemainTime(Enumerations::StorePurchaseType type);
std::string GetRemainTime(TimeSpan span);
// The days left; empty below one.
std::string GetRemainTimeSub(TimeSpan span);
// How long ago a moment in UTC was, or its date after a month.
std::string LastLoginTime(DateTime lastPlay);
} // namespace InterfaceUtility
