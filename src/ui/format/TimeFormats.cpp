/*
 * Turns time spans into clock texts, worded durations, reset countdowns and last-login labels. For
 * a store type, GetRemainTime works out the span to the next reset and hands it to the overload
 * that clamps and words it. Store resets are measured from NetworkManager::Now, expiries and last
 * logins from DateTime::UtcNow, so the two kinds can disagree when those clocks differ.
 */
#include "ui/format/TimeFormats.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "net/NetworkManager.h"

namespace
{

constexpr int kUsualUnitCount = 2;
constexpr int kDaysUntilDateShows = 31;
// Five seconds, added to the current time, so a store countdown reaches zero five seconds ahead of
// the reset.
constexpr TimeSpan kResetLead(0, 0, 5);

std::string Unit(int textId, const char* key, int count)
{
    return StringTable::GetFormatString(textId, {{key, count}});
}
} // namespace

std::string InterfaceUtility::FormatTimeSpan(TimeSpan span)
{
    if (span.TotalHours() < 1)
        return span.ToString("mm\\:ss");
    // Whole hours are taken from the ticks, so days are folded in: one day and 2:03:09 gives
    // "26:03:09", where Hours() would give 2.
    return Format("{0:D2}:{1:D2}:{2:D2}", span.Ticks() / TimeSpan::kTicksPerHour, span.Minutes(), span.Seconds());
}

std::string InterfaceUtility::FormatTimeSpan(int seconds)
{
    return FormatTimeSpan(TimeSpan(0, 0, seconds));
}

// Days and hours are written whatever display says; it only holds back minutes and seconds. With
// 2, a span of 1 day, 2 hours and 5 minutes stops after the hours, while 1 day and 5 minutes skips
// the empty hours and shows the minutes.
std::string InterfaceUtility::GetTimeString(TimeSpan span, int display, bool addNewLinePerElem, bool showLastZero)
{
    std::string text;
    bool isFirst = true;
    const auto separate = [&] {
        if (addNewLinePerElem && !std::exchange(isFirst, false))
            text += '\n';
    };

    if (span.Days() >= 1)
    {
        text += Unit(StringConstants::TIME_DAYS, "Day", span.Days());
        --display;
        // The day is written without calling separate, so the flag is cleared by hand; otherwise
        // the next unit would stay on the day's line.
        isFirst = false;
    }
    if (span.Hours() >= 1)
    {
        separate();
        text += ' ' + Unit(StringConstants::HOUR, "Hour", span.Hours());
        --display;
    }
    if (display > 0 && span.Minutes() >= 1)
    {
        separate();
        text += ' ' + Unit(StringConstants::MINUTES, "Minute", span.Minutes());
        --display;
    }
    if (display > 0 && span.Seconds() >= 0)
    {
        if (span.Seconds() == 0 && showLastZero)
            separate();
        text += ' ' + Unit(StringConstants::SECONDS, "Second", span.Seconds());
    }
    if (addNewLinePerElem && !isFirst)
        text += '\n';
    return text;
}

std::string InterfaceUtility::GetTimeString(TimeSpan span, bool addNewLinePerElem, bool showLastZero)
{
    return GetTimeString(span, kUsualUnitCount, addNewLinePerElem, showLastZero);
}

std::string InterfaceUtility::GetRemainTimeString(DateTime expiry, bool addRemainText, bool addNewLinePerElem,
                                                  bool showLastZero)
{
    const std::string text = GetTimeString(expiry - DateTime::UtcNow(), addNewLinePerElem, showLastZero);
    return addRemainText ? text + ' ' + StringTable::GetString(StringConstants::REMAIN_TIME) : text;
}

std::string InterfaceUtility::GetRemainTime(Enumerations::StorePurchaseType type)
{
    const DateTime now = NetworkManager::Now();
    const DateTime reference = now + kResetLead;
    switch (type)
    {
    case Enumerations::StorePurchaseType::Monthly:
        // Counting from the first of the month lets AddMonths roll December over into January of
        // the next year.
        return GetRemainTime(DateTime(now.Year(), now.Month(), 1).AddMonths(1) - reference);
    case Enumerations::StorePurchaseType::Weekly:
        // The weekly and daily times come from the user data, which must be loaded by then.
        return GetRemainTime(DataManager::UserData()->WeeklyRefreshTime - reference);
    case Enumerations::StorePurchaseType::Daily:
        return GetRemainTime(DataManager::UserData()->DailyRefreshTime - reference);
    default: return GetRemainTime(TimeSpan());
    }
}

std::string InterfaceUtility::GetRemainTime(TimeSpan span)
{
    // The lead makes the span negative in the last seconds before a reset; clamping shows zero
    // instead.
    span = std::max(span, TimeSpan());
    if (span.Days() >= 1)
        return StringTable::GetFormatString(StringConstants::STORE_RESET_TIME_DAY,
                                            {{"Day", span.Days()}, {"Hour", span.Hours()}});
    return StringTable::GetFormatString(StringConstants::TIME_REMAIN_INITIALIZE_REWARD,
                                        {{"TIME", span.ToString("hh\\:mm\\:ss")}});
}

std::string InterfaceUtility::GetRemainTimeSub(TimeSpan span)
{
    // A span that has run out also has fewer than one day, so it gives an empty text too.
    return span.Days() < 1 ? std::string()
                           : StringTable::GetFormatString(StringConstants::STORE_REMAIN_SUBSCRIPTION, span.Days());
}

std::string InterfaceUtility::LastLoginTime(DateTime lastPlay)
{
    const TimeSpan ago = DateTime::UtcNow() - lastPlay;
    if (ago.Days() >= kDaysUntilDateShows)
        return lastPlay.ToString("yyyy-MM-dd");
    if (ago.Days() >= 1)
        return ToText(ago.Days()) + StringTable::GetString(StringConstants::TIME_DAYS_AGO);
    if (ago.Hours() >= 1)
        return ToText(ago.Hours()) + StringTable::GetString(StringConstants::TIME_HOURS_AGO);
    // Less than a minute reads as 1, and so does a moment slightly in the future, whose minutes
    // are negative.
    return ToText(std::max(ago.Minutes(), 1)) + StringTable::GetString(StringConstants::TIME_MINUTES_AGO);
}
