/*
 * Pins down the text and number helpers with tables of inputs and exact results: formatting,
 * rounding, UTF-8 strings, number parsing, and dates with a wall clock that can be set. Many rows
 * sit on an edge, such as a half, a limit or malformed input.
 */
#include "engine/runtime/Format.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Strings.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Format, PrintsNumbersInEveryStyle)
{
    // Formatting rounds halves away from zero (2.5 gives 3), unlike Rounding below, and drops the
    // sign of a result that is all zeros. It goes by the short decimal form: 1.005f is stored
    // slightly below 1.005 but still prints as 1.01.
    const std::tuple<FormatArgument, const char*, const char*> cases[] = {
        {0.15f * 100, "", "15"},
        {0.1 + 0.2, "", "0.3"},
        {-0.0f, "", "0"},
        {0.0005f, "", "0.0005"},
        {1e7f, "", "1E+07"},
        {1234567.f, "", "1234567"},
        {INT64_MIN, "", "-9223372036854775808"},
        {UINT64_MAX, "N0", "18,446,744,073,709,551,615"},
        {-1234, "N0", "-1,234"},
        {999.995, "N", "1,000.00"},
        {0, "N0", "0"},
        {7, "D2", "07"},
        {-7, "d2", "-07"},
        {123, "D2", "123"},
        {2.5f, "F0", "3"},
        {0.5, "F0", "1"},
        {-0.04, "F1", "0.0"},
        {0.004, "F1", "0.0"},
        {0.05, "F1", "0.1"},
        {1.005f, "F2", "1.01"},
        {0.05f, "P1", "5.0%"},
        {0.f, "P0", "0%"},
        {0.12345, "P", "12.35%"},
        {5, "00", "05"},
        {0, "#,##0", "0"},
        {1234567, "#,##0", "1,234,567"},
        {0.25f, "0.0", "0.3"},
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {0.456, "0%", "46%"},
        {10, "X2", "0A"},
        {NAN, "P1", "NaN"}};
    for (const auto& [value, style, expected] : cases)
        EXPECT_EQ(ToText(value, style), expected) << "style " << style;
}

TEST(Format, FillsPlaceholdersAndRejectsBrokenPatterns)
{
    // Doubled braces print one brace. Width counts characters, so the two-byte é gets two spaces,
    // on the left for 3 and on the right for -3. An empty optional prints nothing.
    EXPECT_EQ(Format("{1}{{{0,3}|{0,-3}}}{2}", "é", true, std::optional<int>()), "True{  é|é  }");
    // For a date hh is the 12-hour clock, so 13 becomes 01. For a span it is the hours beyond
    // whole days: 26 h leaves 02.
    EXPECT_EQ(Format("{0:yyyy. MM. dd hh:mm} {1:hh\\:mm\\:ss}", DateTime(2019, 3, 1, 13, 5, 0), TimeSpan(26, 3, 4)),
              "2019. 03. 01 01:05 02:03:04");
    for (const char* pattern : {"{1}", "{0", "}", "{name}", "{0,x}", "{0:Q}"})
        EXPECT_THROW(Format(pattern, 1), std::invalid_argument) << pattern;
}

TEST(Rounding, SendsHalvesToEvenAndNeverOverflows)
{
    // Both halves go to the even neighbour. Values out of range stop at the limit, and NaN becomes
    // 0.
    EXPECT_EQ(Rounding::RoundToInt(2.5f), 2);
    EXPECT_EQ(Rounding::RoundToInt(-3.5), -4);
    EXPECT_EQ(Rounding::FloorToInt(1e30), INT32_MAX);
    EXPECT_EQ(Rounding::CeilToInt(NAN), 0);
}

TEST(Strings, CountsCharactersNotBytes)
{
    EXPECT_EQ(Strings::Length("a한😀"), 3);
    EXPECT_EQ(Strings::Substring("a한😀b", 1, 2), "한😀");
    EXPECT_EQ(Strings::Substring("ab", 5), "");
    EXPECT_EQ(Strings::FromCharacters(Strings::ToCharacters("aé한😀")), "aé한😀");
    // Each byte of the invalid pair is replaced on its own, and so is the sequence cut off at the
    // end.
    EXPECT_EQ(Strings::Repair("a\xC0\x80z\xE2"), "a\uFFFD\uFFFDz\uFFFD");
    EXPECT_EQ(Strings::Trim("\u3000 a b\n"), "a b");
    EXPECT_THAT(Strings::Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    // The second argument is a set of separating characters, not one separator string.
    EXPECT_THAT(Strings::SplitNonEmpty(" a,,b,", ", "), ElementsAre("a", "b"));
    // Escapes that are incomplete or not hexadecimal stay as they are.
    EXPECT_EQ(Strings::UrlDecode("a+%ED%95%9C%zz%4"), "a 한%zz%4");
    EXPECT_EQ(Strings::UrlDecode(Strings::UrlEncode("a+ 한")), "a+ 한");
}

TEST(Strings, ParsesWholeNumbersOnly)
{
    EXPECT_EQ(Strings::TryParse<int>(" +12 "), 12);
    EXPECT_EQ(Strings::TryParse<float>("-1.5e2"), -150.f);
    // The last one is a single step beyond the largest 32-bit int.
    for (const char* text : {"", "1.5", "12a", "+-1", "2147483648"})
        EXPECT_FALSE(Strings::TryParse<int>(text)) << text;
    EXPECT_FALSE(Strings::TryParse<uint64_t>("-1"));
    EXPECT_FALSE(Strings::TryParse<double>("nan"));
}

TEST(DateTime, SpansTheYears1To9999)
{
    EXPECT_EQ(DateTime(1, 1, 1), DateTime::Min());
    EXPECT_EQ(DateTime::Max().ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    // A tick is 100 ns, counted from the start of year 1, which is why seven decimals show every
    // tick.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), Weekday::Thursday);
    // February has no 31st, so the day moves back to the month's last, the 29th in a leap year,
    // and the time of day stays.
    EXPECT_EQ(DateTime(2023, 12, 31, 5).AddMonths(2), DateTime(2024, 2, 29, 5));
    EXPECT_THROW(DateTime::Min() - TimeSpan(0, 0, 1), std::out_of_range);
    EXPECT_THROW((void)DateTime::Min().AddDays(1e300), std::out_of_range);
    EXPECT_EQ((DateTime(2020, 1, 1) - DateTime(2020, 1, 2, 3, 4, 5)).ToString(), "-1.03:04:05");
}

TEST(DateTime, ParsesOnlyRealDates)
{
    EXPECT_EQ(DateTime::Parse("2019-03-01 10:30:05"), DateTime(2019, 3, 1, 10, 30, 5));
    EXPECT_EQ(DateTime::Parse("2019-03-01T10:30:05.25Z"), DateTime(2019, 3, 1, 10, 30, 5, 250));
    for (const char* text : {"", "0000-00-00 00:00:00", "2019-02-29", "2019-03-01 24:00:00", "2019-03-01 x"})
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
}

TEST(DateTime, FollowsTheWallClock)
{
    WallClock::Set(DateTime(2024, 5, 1, 22));
    WallClock::Advance(TimeSpan::FromMinutes(30));
    WallClock::SetLocalOffset(TimeSpan(2, 0, 0));
    // 22:00 plus 30 minutes is 22:30 UTC, and two hours of offset carry it into the next day.
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 2, 0, 30));
    EXPECT_EQ(DateTime::Now().ToUtc(), DateTime::UtcNow());
    // Taking off the offset would fall before year 1; here the result stays at the minimum,
    // whereas plain subtraction throws.
    EXPECT_EQ(DateTime::Min().ToUtc(), DateTime::Min());
}
