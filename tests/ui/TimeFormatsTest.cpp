/*
 * Checks the texts made from durations and dates against a fixed clock. The fixture opens the
 * built-in content, selects English and sets the wall clock before each test, so texts that depend
 * on the present time come out the same on every run.
 */
#include "ui/format/TimeFormats.h"
#include "core/text/LocalizationBase.h"
#include "engine/io/PackedContent.h"

#include <gtest/gtest.h>

using namespace InterfaceUtility;

namespace
{
class TimeFormats : public testing::Test
{
protected:
    TimeFormats()
    {
        PackedContent::Installed().OpenBuiltIn();
        LocalizationBase::SetLanguage(SupportedLanguage::EN);
        // One hour before the year ends, so the month's end is an hour away as well.
        WallClock::Set(kNow);
    }

    const DateTime kNow{2030, 12, 31, 23, 0, 0};
};
} // namespace

TEST_F(TimeFormats, Clocks)
{
    // Hours appear once there are any and run on past 24: 360000 / 3600 = 100. A negative span
    // loses its sign.
    for (const auto& [seconds, text] :
         {std::pair{0, "00:00"}, {3599, "59:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {-309, "05:09"}})
        EXPECT_EQ(FormatTimeSpan(seconds), text);
}

TEST_F(TimeFormats, WordedDurations)
{
    // Two parts are shown by default and zero parts are skipped, so 24 hours and 3 minutes read
    // "1d 3m". Without days the text keeps a leading space, and a negative span gives an empty
    // text.
    const std::pair<TimeSpan, const char*> cases[] = {
        {{26, 3, 4}, "1d 2h"}, {{24, 3, 4}, "1d 3m"}, {{24, 0, 9}, "1d 9s"}, {{2, 3, 4}, " 2h 3m"},
        {{2, 0, 0}, " 2h 0s"}, {{0, 3, 4}, " 3m 4s"}, {{0, 0, -4}, ""}};
    for (const auto& [span, text] : cases)
        EXPECT_EQ(GetTimeString(span), text);
    EXPECT_EQ(GetTimeString({26, 0, 4}, 3, false, false), "1d 2h 4s");
    EXPECT_EQ(GetTimeString({26, 3, 4}, true), "1d\n 2h\n");
    EXPECT_EQ(GetRemainTimeString(kNow.AddMinutes(90), true), " 1h 30m left");
}

TEST_F(TimeFormats, StoreCountdownsStopAtZero)
{
    EXPECT_EQ(GetRemainTime(TimeSpan(0, -5, -9)), "Resets in 00:00:00");
    EXPECT_EQ(GetRemainTime(TimeSpan(24, 0, 0)), "Resets in 1d 0h");
    EXPECT_EQ(GetRemainTime(Enumerations::StorePurchaseType::Monthly), "Resets in 00:59:55");
}

TEST_F(TimeFormats, LastSeen)
{
    // A login in the future counts as a minute ago. From 31 full days on, the date replaces the
    // count.
    for (const auto& [hours, text] :
         {std::pair{-1, "1m ago"}, {5, "5h ago"}, {31 * 24 - 1, "30d ago"}, {31 * 24, "2030-11-30"}})
        EXPECT_EQ(LastLoginTime(kNow.AddHours(-hours)), text);
}
