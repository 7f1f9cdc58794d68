#pragma once

#include "devserver/Json.h"
#include "engine/runtime/DateTime.h"

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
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

// A record's members are written in the order that they are declared, so each is looked for first where it would be.
inline const JsonNode* MemberAt(const JsonObject& object, size_t index, std::string_view name)
{
    if (index < object.size() && object.begin()[index].key() == name)
        return &object.begin()[index].value();
    return object.if_contains(name);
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
        size_t index = 0;
        boost::mp11::mp_for_each<MembersOf<T>>([&](auto member) {
            if (const JsonNode* stored = MemberAt(json.as_object(), index++, member.name))
                Read(*stored, value.*member.pointer);
        });
    }
}

// Whether `Write(value)` gives `json`, without making it: a record read and left as it was is found unchanged cheaply.
template <class T>
bool Same(const JsonNode& json, const T& value)
{
    if constexpr (std::is_arithmetic_v<T>)
        return json == JsonNode(value);
    else if constexpr (std::is_same_v<T, JsonNode>)
        return json == value;
    else if constexpr (std::is_same_v<T, JsonObject>)
        return json.is_object() && json.get_object() == value;
    else if constexpr (std::is_same_v<T, JsonArray>)
        return json.is_array() && json.get_array() == value;
    else if constexpr (std::is_same_v<T, std::string>)
        return json.is_string() && json.get_string() == value;
    else if constexpr (std::is_enum_v<T>)
        return json == JsonNode(static_cast<int64_t>(value));
    else if constexpr (std::is_same_v<T, DateTime>)
        return json == JsonNode(value.Ticks());
    else if constexpr (Optional<T>)
        return value ? Same(json, *value) : json.is_null();
    else if constexpr (Pair<T>)
        return json.is_array() && json.get_array().size() == 2 && Same(json.get_array()[0], value.first) &&
               Same(json.get_array()[1], value.second);
    else if constexpr (std::ranges::range<T>)
    {
        if (!json.is_array() || json.get_array().size() != static_cast<size_t>(std::ranges::distance(value)))
            return false;
        auto stored = json.get_array().begin();
        return std::ranges::all_of(value, [&](const auto& element) { return Same(*stored++, element); });
    }
    else
    {
        if (!json.is_object() || json.get_object().size() != boost::mp11::mp_size<MembersOf<T>>::value)
            return false;
        bool same = true;
        size_t index = 0;
        boost::mp11::mp_for_each<MembersOf<T>>([&](auto member) {
            const JsonNode* stored = MemberAt(json.get_object(), index++, member.name);
            same = same && stored && Same(*stored, value.*member.pointer);
        });
        return same;
    }
}
} // namespace DevServer::Stored

namespace DevServer
{
// Holds one record of each kind that a feature declares for itself, so that no shared struct has to know them.
// A kind is a STORED struct with a `static constexpr const char* kName`. Each kind is stored as a text of its own, read
// as it is first asked for and written back only when it changed.
class FeatureStates
{
public:
    // By kind.
    using Texts = std::map<std::string, std::string, std::less<>>;

    FeatureStates() = default;
    // The records are shared with no copy.
    FeatureStates(const FeatureStates&) = delete;
    FeatureStates(FeatureStates&&) = default;
    FeatureStates& operator=(FeatureStates&&) = default;
    explicit FeatureStates(Texts stored) : mStored(std::move(stored)) {}
    explicit FeatureStates(const JsonObject& stored)
    {
        for (const auto& [name, value] : stored)
            mStored.emplace(name, boost::json::serialize(value));
    }

    // A kind may also be named where it is asked for, as one of many records of a type.
    template <class T>
    T& Get(std::string_view name = T::kName)
    {
        if (const auto open = mOpen.find(name); open != mOpen.end())
            return *static_cast<T*>(open->second.Record.get());
        // A kind that an earlier request read, and left as stored, is not read again.
        if (const auto kept = mKept.find(name); kept != mKept.end())
            return *static_cast<T*>(mOpen.insert(mKept.extract(kept)).position->second.Record.get());
        return *static_cast<T*>(mOpen.insert(Opened<T>(name)).first->second.Record.get());
    }

    // The kind as stored, for a request that only reads it: it is not compared with what is stored as the request
    // ends, and a later request reads it without parsing it again. `Get` opens it for changing.
    template <class T>
    const T& View(std::string_view name = T::kName)
    {
        if (const auto open = mOpen.find(name); open != mOpen.end())
            return *static_cast<const T*>(open->second.Record.get());
        if (const auto kept = mKept.find(name); kept != mKept.end())
            return *static_cast<const T*>(kept->second.Record.get());
        return *static_cast<const T*>(mKept.insert(Opened<T>(name)).first->second.Record.get());
    }

    // The kind is no longer stored; `Changed` gives it an empty text.
    void Drop(std::string_view name)
    {
        if (const auto open = mOpen.find(name); open != mOpen.end())
            mOpen.erase(open);
        if (const auto kept = mKept.find(name); kept != mKept.end())
            mKept.erase(kept);
        if (const auto stored = mStored.find(name); stored != mStored.end())
        {
            mStored.erase(stored);
            mDropped.emplace(name);
        }
    }

    // Whether the kind is stored, or this request has opened it.
    bool Has(std::string_view name) const
    {
        return mOpen.contains(name) || mKept.contains(name) || mStored.contains(name);
    }

    // Null unless this request has opened the kind.
    template <class T>
    T* IfOpen()
    {
        const auto open = mOpen.find(T::kName);
        return open != mOpen.end() ? static_cast<T*>(open->second.Record.get()) : nullptr;
    }

    // Every kind, by name.
    JsonObject Write(const boost::json::storage_ptr& storage = {}) const
    {
        std::set<std::string_view> names;
        for (const auto& [name, text] : mStored)
            names.insert(name);
        for (const auto& [name, open] : mOpen)
            names.insert(name);
        JsonObject stored(storage);
        for (const std::string_view name : names)
        {
            const auto open = mOpen.find(name);
            stored.emplace(name, open != mOpen.end() ? open->second.Write(open->second.Record.get(), storage)
                                                     : boost::json::parse(mStored.find(name)->second, storage));
        }
        return stored;
    }

    // The kinds that this request opened and changed, with their texts now.
    Texts Changed() const
    {
        Texts changed;
        for (const std::string& name : mDropped)
            changed.emplace(name, "");
        // A kind dropped and opened again is stored as it is left; dropped once more, it stays dropped.
        for (const auto& [name, open] : mOpen)
        {
            if (mStored.contains(name) && open.Same(open.Read, open.Record.get()))
                continue;
            boost::json::monotonic_resource memory;
            changed.insert_or_assign(name, boost::json::serialize(open.Write(open.Record.get(), &memory)));
        }
        return changed;
    }

    // Once `written`, the texts of `Changed`, are stored: a later request opens the kinds as this one leaves them,
    // and reads only the written ones again.
    void Keep(Texts written)
    {
        for (auto& [name, text] : written)
        {
            mOpen.erase(name);
            if (!text.empty())
                mStored.insert_or_assign(name, std::move(text));
        }
        mDropped.clear();
        mKept.merge(mOpen);
        mOpen.clear();
    }

private:
    struct Open
    {
        std::shared_ptr<void> Record;
        // As it was stored.
        JsonNode Read;
        JsonNode (*Write)(const void*, const boost::json::storage_ptr&) = nullptr;
        bool (*Same)(const JsonNode&, const void*) = nullptr;
    };

    // The kind read from its text, with the tree that tells whether it changed.
    template <class T>
    std::pair<std::string, Open> Opened(std::string_view name) const
    {
        auto record = std::make_shared<T>();
        // The tree is kept in memory of its own that goes with it. It is made where it is kept: one assigned to
        // another would be copied into that one's memory.
        const auto stored = mStored.find(name);
        JsonNode read = stored == mStored.end()
                            ? JsonNode()
                            : boost::json::parse(stored->second,
                                                 boost::json::make_shared_resource<boost::json::monotonic_resource>());
        if (stored != mStored.end())
            Stored::Read(read, *record);
        return {std::string(name), Open{std::move(record), std::move(read),
                                        [](const void* erased, const boost::json::storage_ptr& storage) {
                                            return Stored::Write(*static_cast<const T*>(erased), storage);
                                        },
                                        [](const JsonNode& json, const void* erased) {
                                            return Stored::Same(json, *static_cast<const T*>(erased));
                                        }}};
    }

    Texts mStored;
    // Opened by this request.
    std::map<std::string, Open, std::less<>> mOpen;
    // Read by earlier ones, and as stored.
    std::map<std::string, Open, std::less<>> mKept;
    // Stored before, and to be removed.
    std::set<std::string, std::less<>> mDropped;
};
} // namespace DevServer
