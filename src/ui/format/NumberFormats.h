#pragma once

#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"

namespace InterfaceUtility
{
// With group separators: "1,234,567".
inline std::string FormatCurrency(int64_t amount)
{
    return ToText(amount, "N0");
}

// A text that the tables hold as a whole number, such as a price, grouped; any other text as it stands.
inline std::string FormatCurrency(std::string_view amount)
{
    const auto value = Strings::TryParse<int64_t>(amount);
    return value ? FormatCurrency(*value) : std::string(amount);
}

// A count shown beside its cap; above the cap, which gifts and tickets may take it, in the colour of a full one.
inline std::string CountAgainstCap(int64_t count, int64_t cap, bool grouped = true)
{
    const std::string shown = grouped ? FormatCurrency(count) : ToText(count);
    return count > cap ? "<color=#FFDF47>" + shown + "</color>" : shown;
}

// A count and its cap: "95/158", grouped or in plain digits.
inline std::string CountOfCap(int64_t count, int64_t cap, bool grouped = true)
{
    return CountAgainstCap(count, cap, grouped) + "/" + (grouped ? FormatCurrency(cap) : ToText(cap));
}

// How every window writes a level: "Lv.60". The text may be a level already formatted, such as "60/70".
inline std::string FormatLevel(std::string_view level)
{
    return StringTable::GetFormatString(StringConstants::COMMON_LEVEL, {{"Level", std::string(level)}});
}
inline std::string FormatLevel(int64_t level)
{
    return FormatLevel(FormatCurrency(level));
}

// A level on a card's badge, short in every language: "Lv.60".
inline std::string FormatLevelBadge(int64_t level)
{
    return StringTable::GetFormatString(StringConstants::COMMON_LEVEL_BADGE, {{"Level", FormatCurrency(level)}});
}
} // namespace InterfaceUtility
