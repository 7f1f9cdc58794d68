#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The names of an enumeration's members, declared beside it by one of the macros below.
struct EnumInfo
{
    struct Entry
    {
        int64_t Value;
        std::string_view Name;
        std::string_view WireName;
    };
    // How a value travels in JSON.
    enum Form
    {
        AsNumber,
        AsText
    };

    std::string_view Name;
    Form WireForm;
    std::span<const Entry> Entries;

    const Entry* FindValue(int64_t value) const;
    const Entry* FindName(std::string_view name) const;
    const Entry* FindNameIgnoringCase(std::string_view name) const;
    // Of several members with the same wire name, the last one.
    const Entry* FindWireName(std::string_view wireName) const;
    // The member's name, or the number when no member has that value.
    std::string NameOf(int64_t value) const;
};

template <class E>
concept NamedEnum = requires(E* tag) { DescribeEnum(tag); };

template <NamedEnum E>
const EnumInfo& EnumInfoOf()
{
    return DescribeEnum(static_cast<E*>(nullptr));
}

template <NamedEnum E>
std::string EnumName(E value)
{
    return EnumInfoOf<E>().NameOf(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name)
{
    const EnumInfo::Entry* entry = EnumInfoOf<E>().FindName(name);
    return entry ? std::optional(static_cast<E>(entry->Value)) : std::nullopt;
}

// Every member, in declaration order.
template <NamedEnum E>
std::vector<E> EnumValues()
{
    std::vector<E> values;
    for (const EnumInfo::Entry& entry : EnumInfoOf<E>().Entries)
        values.push_back(static_cast<E>(entry.Value));
    return values;
}

// Use these in the enumeration's namespace (after the class, for a nested one), with up to 256 members:
//   ENUM_NAMES(Side, Left, Right)
//   ENUM_WIRE_NAMES(Status, AsText, (Running, "RUN"), (Stopped, "STOP"))
#define ENUM_NAMES(E, ...) ENUM_INFO(E, AsNumber, ENUM_PLAIN_ENTRY, __VA_ARGS__)
#define ENUM_WIRE_NAMES(E, form, ...) ENUM_INFO(E, form, ENUM_WIRE_PAIR, __VA_ARGS__)

#define ENUM_INFO(E, form, entry, ...)                                                                                 \
    [[maybe_unused]] inline const EnumInfo& DescribeEnum(E*)                                                           \
    {                                                                                                                  \
        using Described = E;                                                                                           \
        static constexpr EnumInfo::Entry entries[] = {ENUM_SCAN_256(ENUM_EACH(entry, __VA_ARGS__))};                   \
        static constexpr EnumInfo info{#E, EnumInfo::form, entries};                                                   \
        return info;                                                                                                   \
    }
#define ENUM_PLAIN_ENTRY(name) ENUM_WIRE_ENTRY(name, #name)
#define ENUM_WIRE_PAIR(pair) ENUM_WIRE_ENTRY pair
#define ENUM_WIRE_ENTRY(name, wireName) {static_cast<int64_t>(Described::name), #name, wireName},

// Each scan by the preprocessor expands one more member.
#define ENUM_EACH(entry, first, ...) entry(first) __VA_OPT__(ENUM_EACH_LATER ENUM_PARENTHESES(entry, __VA_ARGS__))
#define ENUM_EACH_LATER() ENUM_EACH
#define ENUM_PARENTHESES ()
#define ENUM_SCAN_256(...) ENUM_SCAN_64(ENUM_SCAN_64(ENUM_SCAN_64(__VA_ARGS__)))
#define ENUM_SCAN_64(...) ENUM_SCAN_16(ENUM_SCAN_16(ENUM_SCAN_16(ENUM_SCAN_16(__VA_ARGS__))))
#define ENUM_SCAN_16(...) ENUM_SCAN_4(ENUM_SCAN_4(ENUM_SCAN_4(ENUM_SCAN_4(__VA_ARGS__))))
#define ENUM_SCAN_4(...) ENUM_SCAN(ENUM_SCAN(ENUM_SCAN(ENUM_SCAN(__VA_ARGS__))))
#define ENUM_SCAN(...) __VA_ARGS__
