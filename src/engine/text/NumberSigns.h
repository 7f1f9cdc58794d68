#pragma once

#include <string>
#include <string_view>

// How the interface writes numbers: its digits, from zero, its group separator, decimal point and percent sign, and
// which side of the number that sign stands on.
// Texts that read tags show their numbers in these, one sign for another; and inside right-to-left text a number with
// its sign and percent, and a range, fraction or time between numbers, reads from left to right as it is written.
struct NumberSigns
{
    char16_t Zero = u'0';
    char16_t Group = u',';
    char16_t Decimal = u'.';
    char16_t Percent = u'%';
    // Turkish sets the sign before its number: "%12", "+%2.5".
    bool PercentLeads = false;

    bool operator==(const NumberSigns&) const = default;

    static const NumberSigns& Interface();
    static void SetInterface(const NumberSigns& signs);
    // The text with the interface's digits and signs in its numbers: for a number set beside what a player typed,
    // in a text that is shown as typed.
    static std::string Write(std::string_view text);
};
