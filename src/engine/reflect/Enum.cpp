#include "engine/reflect/Enum.h"

namespace
{
template <class Range, class Predicate>
const EnumInfo::Entry* FindEntry(Range entries, Predicate predicate)
{
    for (const EnumInfo::Entry& entry : entries)
    {
        if (predicate(entry))
            return &entry;
    }
    return nullptr;
}
} // namespace

const EnumInfo::Entry* EnumInfo::FindValue(int64_t value) const
{
    return FindEntry(Entries, [&](const Entry& entry) { return entry.Value == value; });
}

const EnumInfo::Entry* EnumInfo::FindName(std::string_view name) const
{
    return FindEntry(Entries, [&](const Entry& entry) { return entry.Name == name; });
}

const EnumInfo::Entry* EnumInfo::FindNameIgnoringCase(std::string_view name) const
{
    if (const Entry* exact = FindName(name))
        return exact;
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return FindEntry(Entries,
                     [&](const Entry& entry) { return std::ranges::equal(entry.Name, name, {}, lower, lower); });
}

const EnumInfo::Entry* EnumInfo::FindWireName(std::string_view wireName) const
{
    return FindEntry(Entries | std::views::reverse, [&](const Entry& entry) { return entry.WireName == wireName; });
}

std::string EnumInfo::NameOf(int64_t value) const
{
    const Entry* entry = FindValue(value);
    return entry ? std::string(entry->Name) : std::to_string(value);
}
