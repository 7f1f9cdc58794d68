/*
 * Finds when the next local day, week or month begins, by shifting into `kZone`, rounding there
 * and shifting back to UTC.
 */
#include "devserver/Calendar.h"

namespace DevServer::Calendar
{
DateTime NextDay(DateTime now)
{
    // At 16:00 UTC it is 01:00 in `kZone`, so the result is 15:00 UTC tomorrow.
    return (now + kZone).Date().AddDays(1) - kZone;
}

DateTime NextWeek(DateTime now)
{
    DateTime day = NextDay(now);
    while ((day + kZone).DayOfWeek() != Weekday::Monday)
        day = day.AddDays(1);
    return day;
}

DateTime NextMonth(DateTime now)
{
    const DateTime local = now + kZone;
    return DateTime(local.Year(), local.Month(), 1).AddMonths(1) - kZone;
}

int WeekdayNumber(DateTime now)
{
    return static_cast<int>((now + kZone).DayOfWeek()) + 1;
}
} // namespace DevServer::Calendar
