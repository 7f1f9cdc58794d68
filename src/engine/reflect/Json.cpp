#include "engine/reflect/Json.h"

#include "engine/runtime/DateTime.h"
#include "engine/runtime/Strings.h"

#include <array>
#include <boost/json.hpp>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace json = boost::json;
using Kind = Type::Kind;

namespace
{
const JsonConverter* ConverterFor(const Type& type, const JsonSettings& settings)
{
    for (const auto& converter : settings.Converters)
        if (converter->CanConvert(type))
            return converter.get();
    return nullptr;
}

std::string_view View(const json::string& text)
{
    return {text.data(), text.size()};
}

// An unsigned value is returned as its bit pattern.
std::optional<int64_t> ParseInteger(std::string_view text, bool isSigned)
{
    if (isSigned)
        return Strings::TryParse<int64_t>(text);
    return Strings::TryParse<uint64_t>(text);
}

std::optional<int64_t> IntegerOf(const json::value& node, bool isSigned)
{
    if (const json::string* text = node.if_string())
        return ParseInteger(View(*text), isSigned);
    json::error_code error;
    const int64_t number = isSigned ? node.to_number<int64_t>(error) : node.to_number<uint64_t>(error);
    return error ? std::nullopt : std::optional(number);
}

const EnumInfo::Entry* EntryNamed(const EnumInfo& names, std::string_view text)
{
    const EnumInfo::Entry* entry = names.WireForm == EnumInfo::AsText ? names.FindWireName(text) : nullptr;
    return entry ? entry : names.FindNameIgnoringCase(text);
}

class Reader
{
public:
    Reader(const JsonValue& document, const JsonSettings& settings) : mDocument(document), mSettings(settings) {}

    void Read(const json::value& node, const Type& type, void* value, const JsonConverter* converter = nullptr) const
    {
        if (type.Category == Kind::Optional)
            return ReadOptional(node, type.As<OptionalType>(), value, converter);
        if (converter)
            return converter->ReadJson(mDocument.Part(node), type, value, mSettings);

        switch (type.Category)
        {
        case Kind::Bool: *static_cast<bool*>(value) = ReadBool(node); break;
        case Kind::Integer: ReadInteger(node, type.As<IntegerType>(), value); break;
        case Kind::Enum: ReadEnum(node, type.As<EnumType>(), value); break;
        case Kind::Float: *static_cast<float*>(value) = static_cast<float>(ReadDouble(node)); break;
        case Kind::Double: *static_cast<double*>(value) = ReadDouble(node); break;
        case Kind::Text: *static_cast<std::string*>(value) = ReadText(node); break;
        case Kind::Value: ReadLeaf(node, type, value); break;
        case Kind::List: ReadList(node, type.As<ListType>(), value); break;
        case Kind::Map: ReadMap(node, type.As<MapType>(), value); break;
        case Kind::Record: ReadRecord(node, type.As<RecordType>().Listed(), value); break;
        default: throw JsonError(type.Name() + " has no JSON form");
        }
    }

private:
    [[noreturn]] void Fail(const json::value& node, std::string_view expected) const
    {
        constexpr int kShownLength = 40;
        const std::string found = Strings::Substring(mDocument.Part(node).ToJson(), 0, kShownLength);
        throw JsonError(fmt::format("expected {}, found {}", expected, found));
    }

    void ReadOptional(const json::value& node, const OptionalType& type, void* value,
                      const JsonConverter* converter) const
    {
        const bool isEmptyName = node.is_string() && node.get_string().empty() && type.Inner().Category == Kind::Enum;
        if (node.is_null() || isEmptyName)
            type.Reset(value);
        else
            Read(node, type.Inner(), type.Emplace(value), converter);
    }

    bool ReadBool(const json::value& node) const
    {
        if (node.is_bool())
            return node.get_bool();
        if (node.is_string() && Strings::EqualsIgnoreCase(View(node.get_string()), "true"))
            return true;
        if (node.is_string() && Strings::EqualsIgnoreCase(View(node.get_string()), "false"))
            return false;
        if (const auto number = IntegerOf(node, true))
            return *number != 0;
        Fail(node, "true or false");
    }

    void ReadInteger(const json::value& node, const IntegerType& type, void* value) const
    {
        const std::optional<int64_t> number = IntegerOf(node, type.IsSigned);
        if (!number || !type.Holds(*number))
            Fail(node, type.Category == Kind::Enum ? "a " + type.Name() : "a whole number in range");
        type.Set(value, *number);
    }

    void ReadEnum(const json::value& node, const EnumType& type, void* value) const
    {
        if (const auto* entry = node.is_string() ? EntryNamed(type.Names, View(node.get_string())) : nullptr)
            type.Set(value, entry->Value);
        else
            ReadInteger(node, type, value);
    }

    double ReadDouble(const json::value& node) const
    {
        if (node.is_number())
            return node.to_number<double>();
        if (const auto number = node.is_string() ? Strings::TryParse<double>(View(node.get_string())) : std::nullopt)
            return *number;
        Fail(node, "a number");
    }

    std::string ReadText(const json::value& node) const
    {
        if (node.is_string())
            return std::string(View(node.get_string()));
        if (node.is_structured())
            Fail(node, "a text");
        return mDocument.Part(node).Text();
    }

    void ReadLeaf(const json::value& node, const Type& type, void* value) const
    {
        if (const JsonConverter* converter = node.is_null() ? nullptr : ConverterFor(type, mSettings))
            converter->ReadJson(mDocument.Part(node), type, value, mSettings);
        else if (type.Is<JsonValue>())
            *static_cast<JsonValue*>(value) = mDocument.Part(node);
        else
            type.Parse(value, ReadText(node));
    }

    void ReadList(const json::value& node, const ListType& type, void* list) const
    {
        if (!node.is_array())
            Fail(node, "an array");
        const json::array& array = node.get_array();
        type.Resize(list, 0);
        type.Resize(list, array.size());
        for (size_t index = 0; index < array.size(); ++index)
        {
            try
            {
                if (void* element = type.At(list, index))
                {
                    Read(array[index], type.Element(), element);
                }
                else
                {
                    const bool flag = ReadBool(array[index]);
                    type.Write(list, index, &flag);
                }
            }
            catch (const std::exception& error)
            {
                throw JsonError::Inside(fmt::format("[{}]", index), error);
            }
        }
    }

    void ReadMap(const json::value& node, const MapType& type, void* map) const
    {
        if (!node.is_object())
            Fail(node, "an object");
        type.Clear(map);
        const std::shared_ptr<void> key = type.Key().Make();
        json::value name;
        for (const auto& member : node.get_object())
        {
            try
            {
                name = member.key();
                Read(name, type.Key(), key.get());
                Read(member.value(), type.Mapped(), type.Insert(map, key.get()));
            }
            catch (const std::exception& error)
            {
                throw JsonError::Inside(member.key(), error);
            }
        }
    }

    // How the keys of a kind of record stood in the last object read. Objects of one kind come with their keys in one
    // order, so that each key is mostly found where it stood last, and only the rest are looked up by name.
    struct KeyPlaces
    {
        static constexpr std::uint32_t kNoMember = static_cast<std::uint32_t>(-1);

        std::unordered_map<std::string_view, std::uint32_t> MemberByName;
        bool HasSharedNames = false;
        std::vector<std::uint32_t> MemberAt;
        // The keys that named no member, where they stood.
        std::vector<std::string> OtherKeyAt;
    };

    static KeyPlaces& PlacesOf(const MemberList& listed)
    {
        thread_local std::unordered_map<const MemberList*, KeyPlaces> tPlaces;
        const auto [entry, isNew] = tPlaces.try_emplace(&listed);
        KeyPlaces& places = entry->second;
        for (std::uint32_t index = 0; isNew && index < listed.JsonMembers.size(); ++index)
            places.HasSharedNames |= !places.MemberByName.emplace(listed.JsonMembers[index].Name, index).second;
        return places;
    }

    // The value of each member, or null, in the order of the members.
    static void FindMembers(const json::object& object, const MemberList& listed, std::span<const json::value*> found)
    {
        KeyPlaces& places = PlacesOf(listed);
        if (places.HasSharedNames)
        {
            for (std::size_t index = 0; index < listed.JsonMembers.size(); ++index)
                found[index] = object.if_contains(listed.JsonMembers[index].Name);
            return;
        }
        if (places.MemberAt.size() < object.size())
        {
            places.MemberAt.resize(object.size(), KeyPlaces::kNoMember);
            places.OtherKeyAt.resize(object.size());
        }
        for (std::size_t position = 0; position < object.size(); ++position)
        {
            const json::key_value_pair& pair = object.begin()[position];
            const std::string_view key = pair.key();
            std::uint32_t& member = places.MemberAt[position];
            const bool isAsBefore = member == KeyPlaces::kNoMember ? key == places.OtherKeyAt[position]
                                                                   : listed.JsonMembers[member].Name == key;
            if (!isAsBefore)
            {
                const auto named = places.MemberByName.find(key);
                member = named == places.MemberByName.end() ? KeyPlaces::kNoMember : named->second;
                if (member == KeyPlaces::kNoMember)
                    places.OtherKeyAt[position] = key;
            }
            if (member != KeyPlaces::kNoMember)
                found[member] = &pair.value();
        }
    }

    void ReadRecord(const json::value& node, const MemberList& listed, void* record) const
    {
        if (!node.is_object())
            Fail(node, "an object");
        // Most records have few members: those are found without an allocation, as thousands may be read at once.
        constexpr std::size_t kInlineMembers = 32;
        std::array<const json::value*, kInlineMembers> inlineFound{};
        std::vector<const json::value*> moreFound(listed.JsonMembers.size() > kInlineMembers ? listed.JsonMembers.size()
                                                                                             : 0);
        const std::span<const json::value*> found =
            moreFound.empty() ? std::span(inlineFound).first(listed.JsonMembers.size()) : std::span(moreFound);
        FindMembers(node.get_object(), listed, found);
        for (std::size_t index = 0; index < listed.JsonMembers.size(); ++index)
        {
            const JsonMember& member = listed.JsonMembers[index];
            const json::value* child = found[index];
            if (!child || child->is_null())
                continue;
            try
            {
                Read(*child, member.GetType(), member.In(record), member.Converter.get());
            }
            catch (const std::exception& error)
            {
                throw JsonError::Inside(member.Name, error);
            }
        }
        for (const Member& extension : listed.JsonExtensions)
            *static_cast<JsonExtensionData*>(extension.In(record)) = {mDocument.Part(node), &listed};
        for (const Method& hook : listed.AfterReadHooks)
            hook.Call(record, nullptr);
    }

    const JsonValue& mDocument;
    const JsonSettings& mSettings;
};

class Writer
{
public:
    explicit Writer(const JsonSettings& settings) : mSettings(settings) {}

    json::value Write(const Type& type, const void* value, const JsonConverter* converter = nullptr) const
    {
        if (type.Category == Kind::Optional)
        {
            const void* inner = type.As<OptionalType>().Get(value);
            return inner ? Write(type.As<OptionalType>().Inner(), inner, converter) : nullptr;
        }
        if (!converter && type.Category == Kind::Value)
            converter = ConverterFor(type, mSettings);
        if (converter && converter->CanWrite())
            return converter->WriteJson(type, value).Native();

        switch (type.Category)
        {
        case Kind::Bool: return *static_cast<const bool*>(value);
        case Kind::Integer: return WriteInteger(type.As<IntegerType>(), value);
        case Kind::Enum: return WriteEnum(type.As<EnumType>(), value);
        case Kind::Float: return WriteFloat(*static_cast<const float*>(value));
        case Kind::Double: return *static_cast<const double*>(value);
        case Kind::Text: return json::string(*static_cast<const std::string*>(value));
        case Kind::List: return WriteList(type.As<ListType>(), value);
        case Kind::Map: return WriteMap(type.As<MapType>(), value);
        case Kind::Record: return WriteRecord(type.As<RecordType>().Listed(), value);
        default: return WriteLeaf(type, value);
        }
    }

private:
    static json::value WriteInteger(const IntegerType& type, const void* value)
    {
        return type.IsSigned ? json::value(type.Get(value)) : json::value(static_cast<uint64_t>(type.Get(value)));
    }

    static json::value WriteEnum(const EnumType& type, const void* value)
    {
        const EnumInfo::Entry* entry = type.Names.FindValue(type.Get(value));
        if (entry && type.Names.WireForm == EnumInfo::AsText)
            return json::string(entry->WireName);
        return WriteInteger(type, value);
    }

    // Widening directly would turn 0.1f into 0.10000000149.
    static json::value WriteFloat(float number)
    {
        return Strings::TryParse<double>(fmt::format("{}", number)).value_or(number);
    }

    static json::value WriteLeaf(const Type& type, const void* value)
    {
        if (type.Is<JsonValue>())
            return static_cast<const JsonValue*>(value)->Native();
        if (type.Is<DateTime>())
            return json::string(static_cast<const DateTime*>(value)->ToString());
        throw JsonError(type.Name() + " has no JSON form");
    }

    json::value WriteList(const ListType& type, const void* list) const
    {
        json::array array;
        for (size_t index = 0; index < type.Size(list); ++index)
        {
            bool flag = false;
            const void* element = type.At(list, index);
            if (!element)
                type.Read(list, index, &flag);
            array.push_back(Write(type.Element(), element ? element : &flag));
        }
        return array;
    }

    std::string KeyText(const Type& type, const void* key) const
    {
        if (type.Category == Kind::Enum && type.As<EnumType>().Names.WireForm == EnumInfo::AsNumber)
            return type.As<EnumType>().Names.NameOf(type.As<EnumType>().Get(key));
        return JsonValue(Write(type, key)).Text();
    }

    json::value WriteMap(const MapType& type, const void* map) const
    {
        json::object object;
        type.ForEach(map, [&](const void* key, const void* value) {
            object[KeyText(type.Key(), key)] = Write(type.Mapped(), value);
        });
        return object;
    }

    json::value WriteRecord(const MemberList& listed, const void* record) const
    {
        json::object object;
        for (const JsonMember& member : listed.JsonMembers)
            if (json::value child = Write(member.GetType(), member.In(record), member.Converter.get());
                !child.is_null())
                object[member.Name] = std::move(child);
        for (const Member& extension : listed.JsonExtensions)
            for (const auto& [name, child] : static_cast<const JsonExtensionData*>(extension.In(record))->Entries())
                object.emplace(name, child.Native());
        return object;
    }

    const JsonSettings& mSettings;
};
} // namespace

JsonSettings& Json::DefaultSettings()
{
    static JsonSettings sSettings;
    return sSettings;
}

void Json::ReadValue(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings)
{
    try
    {
        Reader(json, settings).Read(json.Native(), type, value);
    }
    catch (const JsonError&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        throw JsonError(error.what());
    }
}

JsonValue Json::WriteValue(const Type& type, const void* value, const JsonSettings& settings)
{
    return JsonValue(Writer(settings).Write(type, value));
}
