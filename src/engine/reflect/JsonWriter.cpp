/*
 * Turns a typed value into a boost::json tree, the counterpart of the tree reader. Write strips
 * optionals, lets a converter take over if it can write, and otherwise goes by the type's
 * category; lists, maps and records call it again for their parts. Nulls are dropped from records
 * but kept in lists and maps. A type with no JSON form throws, and no path is added on the way
 * out.
 */
#include "engine/reflect/JsonParts.h"
#include "engine/runtime/DateTime.h"

using Kind = Type::Kind;
using namespace JsonParts;

namespace
{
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
        // A converter passed in comes before one found through the settings. If the chosen one
        // cannot write, the built-in form below is used.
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
        // The cast undoes the trip through a signed number: for an unsigned type, -1 becomes
        // 18446744073709551615.
        return type.IsSigned ? json::value(type.Get(value)) : json::value(static_cast<uint64_t>(type.Get(value)));
    }

    static json::value WriteEnum(const EnumType& type, const void* value)
    {
        const EnumInfo::Entry* entry = type.Names.FindValue(type.Get(value));
        // A value with no entry is written as its number, a form that ReadEnum tries as well.
        if (entry && type.Names.WireForm == EnumInfo::AsText)
            return json::string(entry->WireName);
        return WriteInteger(type, value);
    }

    // Widening directly would turn 0.1f into 0.10000000149.
    static json::value WriteFloat(float number)
    {
        // fmt prints the shortest text that reads back as the same float, "0.1" for 0.1f, and
        // parsing that as a double gives 0.1. The widened number is the fallback.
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
            // As in ReadList, an element without an address is copied into the flag and written
            // from there.
            const void* element = type.At(list, index);
            if (!element)
                type.Read(list, index, &flag);
            array.push_back(Write(type.Element(), element ? element : &flag));
        }
        return array;
    }

    std::string KeyText(const Type& type, const void* key) const
    {
        // Enumerations written as numbers still use their name as a key. Other keys are written as
        // usual and turned to text, so 7 becomes "7".
        if (type.Category == Kind::Enum && type.As<EnumType>().Names.WireForm == EnumInfo::AsNumber)
            return type.As<EnumType>().Names.NameOf(type.As<EnumType>().Get(key));
        return JsonValue(Write(type, key)).Text();
    }

    json::value WriteMap(const MapType& type, const void* map) const
    {
        json::object object;
        // Keys that give the same text overwrite one another; the last one stays.
        type.ForEach(map, [&](const void* key, const void* value) {
            object[KeyText(type.Key(), key)] = Write(type.Mapped(), value);
        });
        return object;
    }

    json::value WriteRecord(const MemberList& listed, const void* record) const
    {
        json::object object;
        // A null child is left out, as the reader treats absent and null alike. A repeated name
        // keeps its last value that is not null.
        for (const JsonMember& member : listed.JsonMembers)
            if (json::value child = Write(member.GetType(), member.In(record), member.Converter.get());
                !child.is_null())
                object[member.Name] = std::move(child);
        // Here emplace does not replace, so a member written above wins over an extension of the
        // same name.
        for (const JsonExtensionMember& extension : listed.JsonExtensions)
            if (!extension.IsHook())
                for (const auto& [name, child] : static_cast<const JsonExtensionData*>(extension.In(record))->Entries())
                    object.emplace(name, child.Native());
        return object;
    }

    const JsonSettings& mSettings;
};
} // namespace

JsonValue Json::WriteValue(const Type& type, const void* value, const JsonSettings& settings)
{
    return JsonValue(Writer(settings).Write(type, value));
}
