#pragma once

#include "engine/runtime/DateTime.h"

// The server's days, weeks and months. Arguments and results are UTC moments.
namespace DevServer::Calendar
{
// Deliberately not UTC, so that the client's date conversion is always exercised.
inline constexpr TimeSpan kZone(9, 0, 0);

DateTime NextDay(DateTime now);
// Weeks begin on Monday.
DateTime NextWeek(DateTime now);
DateTime NextMonth(DateTime now);
// As the wire numbers it: Sunday is 1.
int WeekdayNumber(DateTime now);
} // namespace DevServer::Calendar
