#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A signed duration in ticks of 100 ns.
class TimeSpan
{
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : mTicks(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond)
    {
    }

    static constexpr TimeSpan FromTicks(int64_t ticks)
    {
        TimeSpan span;
        span.mTicks = ticks;
        return span;
    }

    // These round to whole milliseconds, and throw std::out_of_range for what no span can hold.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t Ticks() const { return mTicks; }

    // The parts of "days.hours:minutes:seconds"; each carries the sign of the whole.
    constexpr int Days() const { return static_cast<int>(mTicks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(mTicks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(mTicks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(mTicks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(mTicks / kTicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(mTicks) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(mTicks) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(mTicks) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(mTicks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(mTicks) / kTicksPerMillisecond; }

    // Pattern letters: d, h, m, s, f; a backslash or quotes mark literal text. A pattern drops the sign;
    // without one the text is "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString(std::string_view pattern = {}) const;

    constexpr TimeSpan operator-() const { return FromTicks(-mTicks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return FromTicks(mTicks + other.mTicks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return FromTicks(mTicks - other.mTicks); }
    constexpr TimeSpan operator*(int64_t factor) const { return FromTicks(mTicks * factor); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t mTicks = 0;
};

enum class Weekday
{
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday
};

// A moment of the years 1 to 9999, without a time zone; by default the earliest one.
// Whatever would leave that range throws std::out_of_range.
class DateTime
{
public:
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static constexpr DateTime Min() { return {}; }
    static DateTime Max();
    static DateTime UnixEpoch();
    static DateTime FromTicks(int64_t ticks);
    static DateTime FromUnixSeconds(int64_t seconds);

    static DateTime UtcNow();
    // The device's local time.
    static DateTime Now();

    // Reads "yyyy-MM-dd" (also with '/' or '.'), optionally followed by a blank or 'T' and "HH:mm[:ss[.f]][Z]".
    static std::optional<DateTime> TryParse(std::string_view text);
    // As TryParse, but throws std::invalid_argument.
    static DateTime Parse(std::string_view text);

    static int DaysInMonth(int year, int month);

    // Since 0001-01-01 00:00:00.
    constexpr int64_t Ticks() const { return mTicks; }
    // Whole seconds since 1970, cut toward zero.
    int64_t UnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    Weekday DayOfWeek() const;
    // The midnight at which this day began.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(mTicks % TimeSpan::kTicksPerDay); }

    [[nodiscard]] DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    [[nodiscard]] DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    [[nodiscard]] DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    [[nodiscard]] DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    [[nodiscard]] DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    // A day that the new month lacks becomes its last day.
    [[nodiscard]] DateTime AddMonths(int count) const;

    // Between UTC and the device's zone; both stop at the ends of the range instead of throwing.
    [[nodiscard]] DateTime ToLocal() const;
    [[nodiscard]] DateTime ToUtc() const;

    // Pattern letters: y, M, d, H, h, m, s, f, t; a backslash or quotes mark literal text.
    // The default pattern is "yyyy-MM-dd HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(mTicks - other.mTicks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    int64_t mTicks = 0;
};

// The source of DateTime::UtcNow and of the local zone. Safe to use from any thread.
namespace WallClock
{
// Stops the clock at this moment; only Advance moves it from then on.
void Set(DateTime utc);
// Moves the clock, whether it is stopped or running.
void Advance(TimeSpan span);
// Replaces the device's zone by a fixed distance from UTC.
void SetLocalOffset(TimeSpan offset);
// Back to the device's own time and zone.
void Reset();
TimeSpan LocalOffset(DateTime utc);
} // namespace WallClock
