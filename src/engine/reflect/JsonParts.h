#pragma once

// What the tree reader, the stream reader and the writer of `Json` share. Inline, as the stream reader calls them for
// each key and number of a long answer.

#include "engine/reflect/Json.h"
#include "engine/runtime/Strings.h"

#include <bit>
#include <boost/json.hpp>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace json = boost::json;

namespace JsonParts
{
inline const JsonConverter* ConverterFor(const Type& type, const JsonSettings& settings)
{
    for (const auto& converter : settings.Converters)
        if (converter->CanConvert(type))
            return converter.get();
    return nullptr;
}

inline std::string_view View(const json::string& text)
{
    return {text.data(), text.size()};
}

// An unsigned value is returned as its bit pattern.
inline std::optional<int64_t> ParseInteger(std::string_view text, bool isSigned)
{
    if (isSigned)
        return Strings::TryParse<int64_t>(text);
    return Strings::TryParse<uint64_t>(text);
}

inline std::optional<int64_t> IntegerOf(const json::value& node, bool isSigned)
{
    if (const json::string* text = node.if_string())
        return ParseInteger(View(*text), isSigned);
    json::error_code error;
    const int64_t number = isSigned ? node.to_number<int64_t>(error) : node.to_number<uint64_t>(error);
    return error ? std::nullopt : std::optional(number);
}

// As `IntegerType::Holds` and `Set` together, without two calls for each of the many numbers of an answer.
inline bool SetInRange(const IntegerType& type, void* value, std::int64_t number)
{
    constexpr int kBitsPerByte = 8;
    if (type.Bytes < static_cast<int>(sizeof number))
    {
        const int bits = type.Bytes * kBitsPerByte;
        const std::int64_t low = type.IsSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
        const std::int64_t high = type.IsSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
        if (number < low || number > high)
            return false;
    }
    static_assert(std::endian::native == std::endian::little);
    // A copy of a known size takes no call.
    switch (type.Bytes)
    {
    case sizeof(std::int32_t): std::memcpy(value, &number, sizeof(std::int32_t)); break;
    case sizeof(std::int64_t): std::memcpy(value, &number, sizeof(std::int64_t)); break;
    default: std::memcpy(value, &number, type.Bytes);
    }
    return true;
}

// The entries of an enum by their exact names, as texts mostly give them: one look-up each rather than a search.
struct EntryIndex
{
    // The last of several entries with one wire name, the first of several with one name.
    std::unordered_map<std::string_view, const EnumInfo::Entry*> ByWireName;
    std::unordered_map<std::string_view, const EnumInfo::Entry*> ByName;
};

inline const EnumInfo::Entry* EntryNamed(const EnumInfo& names, std::string_view text)
{
    thread_local std::unordered_map<const EnumInfo*, EntryIndex> tIndexes;
    const auto [at, isNew] = tIndexes.try_emplace(&names);
    EntryIndex& index = at->second;
    for (std::size_t entry = 0; isNew && entry < names.Entries.size(); ++entry)
    {
        index.ByWireName.insert_or_assign(names.Entries[entry].WireName, &names.Entries[entry]);
        index.ByName.try_emplace(names.Entries[entry].Name, &names.Entries[entry]);
    }
    if (names.WireForm == EnumInfo::AsText)
        if (const auto named = index.ByWireName.find(text); named != index.ByWireName.end())
            return named->second;
    const auto named = index.ByName.find(text);
    return named != index.ByName.end() ? named->second : names.FindNameIgnoringCase(text);
}

// Whether the `Word`s at `at` of both are the same.
template <class Word>
inline bool IsSameAt(const char* left, const char* right, std::size_t at)
{
    Word leftWord = 0;
    Word rightWord = 0;
    std::memcpy(&leftWord, left + at, sizeof leftWord);
    std::memcpy(&rightWord, right + at, sizeof rightWord);
    return leftWord == rightWord;
}

// Keys are short, and most are compared with the key that stood at their place before: eight bytes at a time, the
// last eight overlapping the ones before, rather than through a call.
inline bool IsSameKey(std::string_view key, std::string_view other)
{
    const std::size_t size = key.size();
    if (size != other.size())
        return false;
    const char* left = key.data();
    const char* right = other.data();
    if (size >= sizeof(std::uint64_t))
    {
        for (std::size_t at = 0; at + sizeof(std::uint64_t) < size; at += sizeof(std::uint64_t))
            if (!IsSameAt<std::uint64_t>(left, right, at))
                return false;
        return IsSameAt<std::uint64_t>(left, right, size - sizeof(std::uint64_t));
    }
    if (size >= sizeof(std::uint32_t))
        return IsSameAt<std::uint32_t>(left, right, 0) &&
               IsSameAt<std::uint32_t>(left, right, size - sizeof(std::uint32_t));
    for (std::size_t at = 0; at < size; ++at)
        if (left[at] != right[at])
            return false;
    return true;
}

// How the keys of a kind of record stood in the last object read. Objects of one kind come with their keys in one
// order, so that each key is mostly found where it stood last, and only the rest are looked up by name.
struct KeyPlaces
{
    static constexpr std::uint32_t kNoMember = static_cast<std::uint32_t>(-1);

    struct Place
    {
        // The member's name, or the key that named none; no data before the first key.
        std::string_view Key;
        std::uint32_t Member = kNoMember;
    };

    std::unordered_map<std::string_view, std::uint32_t> MemberByName;
    bool HasSharedNames = false;
    // The type of each member, found once.
    std::vector<const Type*> Types;
    std::vector<Place> At;
    // Where the keys that named no member are kept, each at its place.
    std::vector<std::unique_ptr<std::string>> OtherKeyAt;
};

inline KeyPlaces& PlacesOf(const MemberList& listed)
{
    thread_local std::unordered_map<const MemberList*, KeyPlaces> tPlaces;
    const auto [entry, isNew] = tPlaces.try_emplace(&listed);
    KeyPlaces& places = entry->second;
    for (std::uint32_t index = 0; isNew && index < listed.JsonMembers.size(); ++index)
    {
        places.HasSharedNames |= !places.MemberByName.emplace(listed.JsonMembers[index].Name, index).second;
        places.Types.push_back(&listed.JsonMembers[index].GetType());
    }
    return places;
}

// As `MemberAt`, for a key that differs from the one that stood at its place.
[[gnu::noinline]] inline std::uint32_t MemberNamed(KeyPlaces& places, std::size_t position, std::string_view key)
{
    if (places.At.size() <= position)
    {
        places.At.resize(position + 1);
        places.OtherKeyAt.resize(position + 1);
    }
    KeyPlaces::Place& place = places.At[position];
    if (const auto named = places.MemberByName.find(key); named != places.MemberByName.end())
        return (place = {named->first, named->second}).Member;
    std::unique_ptr<std::string>& other = places.OtherKeyAt[position];
    if (!other)
        other = std::make_unique<std::string>();
    other->assign(key);
    return (place = {*other, KeyPlaces::kNoMember}).Member;
}

// The member that `key`, at `position` in its object, names, or kNoMember.
inline std::uint32_t MemberAt(KeyPlaces& places, std::size_t position, std::string_view key)
{
    if (position < places.At.size())
        if (const KeyPlaces::Place& place = places.At[position]; place.Key.data() && IsSameKey(key, place.Key))
            return place.Member;
    return MemberNamed(places, position, key);
}
} // namespace JsonParts
