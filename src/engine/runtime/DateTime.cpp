/*
 * Keeps a moment as a count of ticks from the start of year 1 and converts it to and from calendar
 * fields, text, Unix time and local time. The calendar arithmetic is left to std::chrono, whose
 * days count from 1970, so constants shift between the two origins. Both ToString methods expand
 * their patterns through ExpandPattern, and TryParse consumes its text with DateScanner. UtcNow
 * and LocalOffset first consult the static values that WallClock sets, so the clock can be
 * stopped, advanced or given a fixed offset for the whole program.
 */
#include "engine/runtime/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace
{
namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
// Days from 1 January of year 1 to 1 January 1970.
constexpr int64_t kDaysBeforeUnixEpoch = 719'162;
constexpr int64_t kUnixEpochTicks = kDaysBeforeUnixEpoch * TimeSpan::kTicksPerDay;
// Years 1 to 9999 have 3,652,059 days; one tick less is the last moment of 31 December 9999.
constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;
constexpr size_t kFractionDigits = 7;
// Cannot be mistaken for a stopped moment, since valid ticks start at 0.
constexpr int64_t kUnset = std::numeric_limits<int64_t>::min();

// Atomic, so that threads may read the clock while another changes it; each value is still loaded
// and stored separately.
std::atomic<int64_t> sStoppedAt = kUnset;
std::atomic<int64_t> sAdvancedBy = 0;
std::atomic<int64_t> sLocalOffset = kUnset;

chrono::year_month_day CalendarDate(int64_t ticks)
{
    // The division drops the time of day. Ticks are never negative in a DateTime, so rounding
    // toward zero is rounding down.
    return chrono::sys_days(chrono::days(ticks / TimeSpan::kTicksPerDay - kDaysBeforeUnixEpoch));
}

bool IsValid(int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested before DaysInMonth is called, so that function gets a real month.
    return year >= 1 && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

DateTime ShiftWithinRange(DateTime moment, TimeSpan offset)
{
    // Near either end of the calendar a time zone shift stops at the first or last tick, where
    // FromTicks would otherwise throw.
    return DateTime::FromTicks(std::clamp<int64_t>(moment.Ticks() + offset.Ticks(), 0, kMaxTicks));
}

std::string Padded(int64_t value, size_t width)
{
    std::string digits = std::to_string(value);
    // The width is a minimum: 7 at width 2 gives "07", while 123 stays "123". The inner min keeps
    // the unsigned subtraction from wrapping.
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

std::string Fraction(int64_t ticks, size_t digits)
{
    // The leading zeros must be in place before the cut: 5000 ticks are "0005000", so three digits
    // give "000". Digits are cut off, not rounded.
    return Padded(ticks % TimeSpan::kTicksPerSecond, kFractionDigits).substr(0, digits);
}

// Replaces each run of one letter by what `field` makes of it; a run that it does not know stays.
template <class Field>
std::string ExpandPattern(std::string_view pattern, Field field)
{
    std::string text;
    for (size_t at = 0; at < pattern.size();)
    {
        const char letter = pattern[at];
        if (letter == '\\')
        {
            // The character after a backslash is copied as it is. A backslash at the very end adds
            // nothing, since substr may start at the end of the pattern.
            text += pattern.substr(at + 1, 1);
            at += 2;
        }
        else if (letter == '\'' || letter == '"')
        {
            // A quoted part is copied without its quotes; if the closing quote is missing, it runs
            // to the end of the pattern.
            const size_t end = std::min(pattern.find(letter, at + 1), pattern.size());
            text += pattern.substr(at + 1, end - at - 1);
            at = end + 1;
        }
        else
        {
            // "yyyy" reaches `field` as 'y' with a run of 4. Separators such as '-' take this path
            // too and stay when `field` returns nothing.
            const size_t run = std::min(pattern.find_first_not_of(letter, at), pattern.size()) - at;
            text += field(letter, run).value_or(std::string(run, letter));
            at += run;
        }
    }
    return text;
}

// Consumes the pieces of a date text from the left.
struct DateScanner
{
    std::string_view Rest;

    // Takes at most one character, and leaves the text alone when none of the given ones is next.
    bool Skip(std::string_view anyOf)
    {
        const bool found = !Rest.empty() && anyOf.find(Rest.front()) != std::string_view::npos;
        Rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    bool Number(int& value, size_t maxDigits)
    {
        size_t count = 0;
        // The digit limit keeps the value small and leaves surplus digits in Rest, where the next
        // step trips over them: "2024-001" reads month 00 and then finds "1" instead of a
        // separator.
        for (value = 0; count < std::min(maxDigits, Rest.size()) && Rest[count] >= '0' && Rest[count] <= '9'; ++count)
            value = value * 10 + (Rest[count] - '0');
        Rest.remove_prefix(count);
        return count > 0;
    }

    int64_t FractionTicks()
    {
        int64_t ticks = 0;
        int digit = 0;
        // Each digit counts a tenth of the one before, so "25" gives two tenths and five
        // hundredths of a second. Once the unit has fallen to 0, further digits are consumed
        // without adding anything.
        for (int64_t unit = TimeSpan::kTicksPerSecond / 10; Number(digit, 1); unit /= 10)
            ticks += digit * unit;
        return ticks;
    }
};
} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / kTicksPerMillisecond;
    // Written as a negated comparison so that NaN is refused too. The limit keeps the
    // multiplication below within int64_t.
    if (!(std::abs(milliseconds) < static_cast<double>(kLimit)))
        throw std::out_of_range("The duration is too long");
    // Rounds to whole milliseconds. The seconds, minutes, hours and days versions all end here, so
    // FromSeconds(0.0004) is zero.
    return FromTicks(std::llround(milliseconds) * kTicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return FromMilliseconds(seconds * 1000);
}
TimeSpan TimeSpan::FromMinutes(double minutes)
{
    return FromSeconds(minutes * 60);
}
TimeSpan TimeSpan::FromHours(double hours)
{
    return FromMinutes(hours * 60);
}
TimeSpan TimeSpan::FromDays(double days)
{
    return FromHours(days * 24);
}

std::string TimeSpan::ToString(std::string_view pattern) const
{
    // The default form adds the sign itself, and shows days and the fraction only when they are
    // not zero: minus one and a half seconds gives "-00:00:01.5000000".
    if (pattern.empty())
        return (mTicks < 0 ? "-" : "") + ToString(Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss") +
               (mTicks % kTicksPerSecond != 0 ? ToString(".fffffff") : "");

    // Fields are taken from the magnitude, so an explicit pattern prints no sign.
    const TimeSpan length = mTicks < 0 ? -*this : *this;
    return ExpandPattern(pattern, [&](char letter, size_t run) -> std::optional<std::string> {
        switch (letter)
        {
        case 'd': return Padded(length.Days(), run);
        case 'h': return Padded(length.Hours(), run);
        case 'm': return Padded(length.Minutes(), run);
        case 's': return Padded(length.Seconds(), run);
        case 'f': return Fraction(length.Ticks(), run);
        default: return std::nullopt;
        }
    });
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    if (!IsValid(year, month, day, hour, minute, second) || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("No such date or time of day");
    const chrono::sys_days date = chrono::year(year) / month / day;
    // The day count is negative before 1970; adding the epoch's ticks moves the origin back to
    // year 1.
    mTicks = kUnixEpochTicks + date.time_since_epoch().count() * TimeSpan::kTicksPerDay +
             TimeSpan(hour, minute, second).Ticks() + millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::Max()
{
    return FromTicks(kMaxTicks);
}
DateTime DateTime::UnixEpoch()
{
    return FromTicks(kUnixEpochTicks);
}

DateTime DateTime::FromTicks(int64_t ticks)
{
    // The range check for moments made from ticks, including the results of operator+.
    if (ticks < 0 || ticks > kMaxTicks)
        throw std::out_of_range("The date lies outside the years 1 to 9999");
    DateTime moment;
    moment.mTicks = ticks;
    return moment;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds)
{
    return UnixEpoch().AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::UtcNow()
{
    using Tick = chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    // Loaded once into a local, so that the test and the use see the same value even if another
    // thread changes the clock in between.
    int64_t ticks = sStoppedAt;
    if (ticks == kUnset)
        ticks = kUnixEpochTicks + chrono::duration_cast<Tick>(chrono::system_clock::now().time_since_epoch()).count();
    // The advance applies to a stopped clock and to a running one.
    return FromTicks(ticks + sAdvancedBy);
}

DateTime DateTime::Now()
{
    return UtcNow().ToLocal();
}

std::optional<DateTime> DateTime::TryParse(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    // For a text of blanks only, npos + 1 wraps to 0 and the scanner starts empty, so the year
    // fails and nothing is returned.
    DateScanner scan{text.substr(0, text.find_last_not_of(' ') + 1)};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    // The two separators need not match, and the year may be shorter than four digits: "24-1-5" is
    // in the year 24.
    if (!(scan.Number(year, 4) && scan.Skip("-/.") && scan.Number(month, 2) && scan.Skip("-/.") && scan.Number(day, 2)))
        return std::nullopt;
    if (scan.Skip(" T"))
    {
        if (!(scan.Number(hour, 2) && scan.Skip(":") && scan.Number(minute, 2)))
            return std::nullopt;
        // Seconds may be left out, but a second colon must be followed by digits.
        if (scan.Skip(":") && !scan.Number(second, 2))
            return std::nullopt;
        if (scan.Skip("."))
            fraction = scan.FractionTicks();
        // A trailing Z is accepted but shifts nothing; the fields are taken as written.
        scan.Skip("Z");
    }
    // Leftover text such as "+02:00" is refused. Checking the fields here keeps the constructor
    // below from throwing.
    if (!scan.Rest.empty() || !IsValid(year, month, day, hour, minute, second))
        return std::nullopt;
    // The fraction is less than a second, so even the last second of 9999 stays in range.
    return DateTime(year, month, day, hour, minute, second) + TimeSpan::FromTicks(fraction);
}

DateTime DateTime::Parse(std::string_view text)
{
    if (const auto moment = TryParse(text))
        return *moment;
    throw std::invalid_argument("Not a date: \"" + std::string(text) + "\"");
}

int DateTime::DaysInMonth(int year, int month)
{
    // chrono knows the leap years: February 2024 gives 29. Its day type converts only to unsigned,
    // hence the two casts.
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

int64_t DateTime::UnixSeconds() const
{
    return (mTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
}
int DateTime::Year() const
{
    return static_cast<int>(CalendarDate(mTicks).year());
}
int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(CalendarDate(mTicks).month()));
}
int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(CalendarDate(mTicks).day()));
}

Weekday DateTime::DayOfWeek() const
{
    // c_encoding counts from 0 for Sunday to 6 for Saturday, so Weekday must number its days the
    // same way.
    return static_cast<Weekday>(chrono::weekday(chrono::sys_days(CalendarDate(mTicks))).c_encoding());
}

DateTime DateTime::AddMonths(int count) const
{
    // Counts months from zero so that division carries the year. January 2024 minus one month is
    // 24287, which gives year 2023 and month 11 + 1, December.
    const int months = Year() * 12 + Month() - 1 + count;
    const DateTime first(months / 12, months % 12 + 1, 1);
    // A day that the target month lacks becomes its last one: 31 January 2024 plus one month is 29
    // February. The time of day is kept.
    return first.AddDays(std::min(Day(), DaysInMonth(first.Year(), first.Month())) - 1) + TimeOfDay();
}

DateTime DateTime::ToLocal() const
{
    return ShiftWithinRange(*this, WallClock::LocalOffset(*this));
}

DateTime DateTime::ToUtc() const
{
    // The offset depends on the UTC moment sought, so a first guess finds the side of a daylight-saving change.
    const DateTime guess = ShiftWithinRange(*this, -WallClock::LocalOffset(*this));
    return ShiftWithinRange(*this, -WallClock::LocalOffset(guess));
}

std::string DateTime::ToString(std::string_view pattern) const
{
    if (pattern.empty())
        pattern = "yyyy-MM-dd HH:mm:ss";
    return ExpandPattern(pattern, [&](char letter, size_t run) -> std::optional<std::string> {
        switch (letter)
        {
        // One or two letters give the year within its century, so 2005 as "yy" is "05"; longer
        // runs give the full year.
        case 'y': return Padded(run <= 2 ? Year() % 100 : Year(), run);
        case 'M': return Padded(Month(), run);
        case 'd': return Padded(Day(), run);
        case 'H': return Padded(Hour(), run);
        // Twelve-hour clock: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
        case 'h': return Padded((Hour() + 11) % 12 + 1, run);
        case 'm': return Padded(Minute(), run);
        case 's': return Padded(Second(), run);
        case 'f': return Fraction(mTicks, run);
        // A single 't' gives just "A" or "P".
        case 't': return std::string(Hour() < 12 ? "AM" : "PM").substr(0, run);
        default: return std::nullopt;
        }
    });
}

DateTime DateTime::operator+(TimeSpan span) const
{
    // Clamping keeps the sum from overflowing. A span cut this way still lands outside the
    // calendar, so FromTicks throws.
    return FromTicks(mTicks + std::clamp(span.Ticks(), -kMaxTicks - 1, kMaxTicks + 1));
}

void WallClock::Set(DateTime utc)
{
    sStoppedAt = utc.Ticks();
    // Drops any earlier advance so that UtcNow returns exactly the given moment. A fixed local
    // offset stays in force.
    sAdvancedBy = 0;
}

void WallClock::Advance(TimeSpan span)
{
    // Adds to earlier advances, and a negative span moves the clock back.
    sAdvancedBy += span.Ticks();
}
void WallClock::SetLocalOffset(TimeSpan offset)
{
    sLocalOffset = offset.Ticks();
}

void WallClock::Reset()
{
    sStoppedAt = kUnset;
    sAdvancedBy = 0;
    sLocalOffset = kUnset;
}

TimeSpan WallClock::LocalOffset(DateTime utc)
{
    // A fixed offset holds for each moment alike, with no daylight saving.
    if (const int64_t fixed = sLocalOffset; fixed != kUnset)
        return TimeSpan::FromTicks(fixed);
    const std::time_t seconds = utc.UnixSeconds();
    std::tm local{};
    // localtime_r writes to our own struct, so threads share no buffer. tm_gmtoff is in seconds
    // east of UTC and includes daylight saving; if the conversion fails, local time equals UTC.
    return localtime_r(&seconds, &local) ? TimeSpan::FromTicks(local.tm_gmtoff * TimeSpan::kTicksPerSecond)
                                         : TimeSpan();
}
