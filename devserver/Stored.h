#pragma once

#include "devserver/Json.h"
#include "engine/runtime/DateTime.h"

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

// Lists the members of a record that the server keeps in its database. Use it after the struct, in its namespace.
// Members may be added and removed freely: one that the database lacks keeps its initial value.
#define STORED(Type, ...) BOOST_DESCRIBE_STRUCT(Type, (), (__VA_ARGS__))

// Records to and from their database form: numbers, enums, texts, dates, JSON, optionals, lists, sets, maps
// and STORED structs.
namespace DevServer::Stored
{
template <class T>
constexpr bool kIsJson = std::is_same_v<T, JsonNode> || std::is_same_v<T, JsonObject> || std::is_same_v<T, JsonArray>;
template <class T>
concept Optional = requires(T value) { value.has_value(); };
template <class T>
concept Pair = requires(T value) { value.second; };
template <class T>
using MembersOf = boost::describe::describe_members<T, boost::describe::mod_public>;

// The value and everything in it are made in `storage`: a monotonic resource makes a large record's tree cheap to build
// and free.
template <class T>
JsonNode Write(const T& value, const boost::json::storage_ptr& storage = {})
{
    if constexpr (std::is_arithmetic_v<T> || kIsJson<T>)
        return JsonNode(value, storage);
    else if constexpr (std::is_same_v<T, std::string>)
        return JsonNode(boost::json::string_view(value), storage);
    else if constexpr (std::is_enum_v<T>)
        return JsonNode(static_cast<int64_t>(value), storage);
    else if constexpr (std::is_same_v<T, DateTime>)
        return JsonNode(value.Ticks(), storage);
    else if constexpr (Optional<T>)
        return value ? Write(*value, storage) : JsonNode(storage);
    else if constexpr (Pair<T>)
    {
        JsonArray pair(storage);
        pair.reserve(2);
        pair.push_back(Write(value.first, storage));
        pair.push_back(Write(value.second, storage));
        return pair;
    }
    else if constexpr (std::ranges::range<T>)
    {
        JsonArray elements(storage);
        if constexpr (std::ranges::sized_range<T>)
            elements.reserve(std::ranges::size(value));
        for (const auto& element : value)
            elements.push_back(Write(element, storage));
        return elements;
    }
    else
    {
        JsonObject members(storage);
        members.reserve(boost::mp11::mp_size<MembersOf<T>>::value);
        boost::mp11::mp_for_each<MembersOf<T>>(
            [&](auto member) { members.emplace(member.name, Write(value.*member.pointer, storage)); });
        return members;
    }
}

template <class T>
void Read(const JsonNode& json, T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        value = json.as_bool();
    else if constexpr (std::is_arithmetic_v<T>)
        value = json.to_number<T>();
    else if constexpr (std::is_same_v<T, JsonNode>)
        value = json;
    else if constexpr (std::is_same_v<T, JsonObject>)
        value = json.as_object();
    else if constexpr (std::is_same_v<T, JsonArray>)
        value = json.as_array();
    else if constexpr (std::is_same_v<T, std::string>)
        value = json.as_string();
    else if constexpr (std::is_enum_v<T>)
        value = static_cast<T>(json.as_int64());
    else if constexpr (std::is_same_v<T, DateTime>)
        value = DateTime::FromTicks(json.as_int64());
    else if constexpr (Optional<T>)
        json.is_null() ? value.reset() : Read(json, value.emplace());
    else if constexpr (requires { typename T::mapped_type; })
    {
        value.clear();
        for (const JsonNode& entry : json.as_array())
        {
            typename T::key_type key{};
            Read(entry.at(0), key);
            Read(entry.at(1), value[key]);
        }
    }
    else if constexpr (requires { value.clear(); })
    {
        value.clear();
        for (const JsonNode& stored : json.as_array())
        {
            typename T::value_type element{};
            Read(stored, element);
            value.insert(value.end(), std::move(element));
        }
    }
    else if constexpr (std::ranges::range<T>)
    {
        for (size_t index = 0; index < std::min(value.size(), json.as_array().size()); ++index)
            Read(json.at(index), value[index]);
    }
    else
    {
        boost::mp11::mp_for_each<MembersOf<T>>([&](auto member) {
            if (const JsonNode* stored = json.as_object().if_contains(member.name))
                Read(*stored, value.*member.pointer);
        });
    }
}
} // namespace DevServer::Stored

namespace DevServer
{
// Holds one record of each kind that a feature declares for itself, so that no shared struct has to know them.
// A kind is a STORED struct with a `static constexpr const char* kName`.
class FeatureStates
{
public:
    FeatureStates() = default;
    explicit FeatureStates(JsonObject stored) : mStored(std::move(stored)) {}

    template <class T>
    T& Get()
    {
        Open& open = mOpen[T::kName];
        if (!open.Record)
        {
            auto record = std::make_shared<T>();
            if (const JsonNode* stored = mStored.if_contains(T::kName))
                Stored::Read(*stored, *record);
            open = {record, [](const void* erased, const boost::json::storage_ptr& storage) {
                        return Stored::Write(*static_cast<const T*>(erased), storage);
                    }};
        }
        return *static_cast<T*>(open.Record.get());
    }

    // In the order of the kinds' names, so that states left as they were come out as the text that they were read
    // from. The kinds that this request did not open are kept as they were read.
    JsonObject Write(const boost::json::storage_ptr& storage = {}) const
    {
        std::vector<std::string_view> names;
        for (const auto& [name, open] : mOpen)
            if (open.Record)
                names.push_back(name);
        for (const auto& [name, value] : mStored)
            if (!IsOpen(name))
                names.push_back(name);
        std::ranges::sort(names);
        JsonObject stored(storage);
        stored.reserve(names.size());
        for (const std::string_view name : names)
        {
            const auto open = mOpen.find(name);
            if (open != mOpen.end() && open->second.Record)
                stored.emplace(name, open->second.Write(open->second.Record.get(), storage));
            else
                stored.emplace(name, mStored.at(name));
        }
        return stored;
    }

private:
    struct Open
    {
        std::shared_ptr<void> Record;
        JsonNode (*Write)(const void*, const boost::json::storage_ptr&) = nullptr;
    };

    bool IsOpen(std::string_view name) const
    {
        const auto found = mOpen.find(name);
        return found != mOpen.end() && found->second.Record;
    }

    JsonObject mStored;
    std::map<std::string, Open, std::less<>> mOpen;
};
} // namespace DevServer
