#pragma once

#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Members.h"

class JsonConverter;

struct JsonSettings
{
    // Each takes over the `Value` types (dates, vectors, colours) that it says it can convert.
    std::vector<std::shared_ptr<const JsonConverter>> Converters;
};

// A wire form of its own for one member, or, in the settings, for a type. It never sees a null or an absent optional.
class JsonConverter
{
public:
    virtual ~JsonConverter() = default;

    virtual void ReadJson(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings) const = 0;
    virtual JsonValue WriteJson(const Type& type, const void* value) const = 0;
    virtual bool CanConvert(const Type& type) const { return false; }
    // When false, the value is written the ordinary way.
    virtual bool CanWrite() const { return true; }
};

// A member that takes any JSON as it comes.
template <>
struct TypeTraits<JsonValue> : LeafTraits<JsonValue, Type::Kind::Value>
{
};

// Reads and writes whatever has a description. A null or missing member keeps its value, an absent optional is not
// written, and unknown members are skipped. Numbers are also read from numeric text. Failures throw JsonError.
namespace Json
{
// What a conversion without settings of its own uses.
JsonSettings& DefaultSettings();

void ReadValue(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings);
// The same from the text, read as it is parsed.
void ReadText(std::string_view text, const Type& type, void* value, const JsonSettings& settings);
// The same, unless the outermost object has `member`: then reading stops at it, leaving the value part-read, and this
// returns false.
bool ReadTextUnless(std::string_view text, std::string_view member, const Type& type, void* value,
                    const JsonSettings& settings);
JsonValue WriteValue(const Type& type, const void* value, const JsonSettings& settings);

// Overwrites only the members that the JSON has.
template <class T>
void Populate(const JsonValue& json, T& value, const JsonSettings& settings = DefaultSettings())
{
    ReadValue(json, TypeOf<T>(), &value, settings);
}

template <class T>
T FromValue(const JsonValue& json, const JsonSettings& settings = DefaultSettings())
{
    T value{};
    Populate(json, value, settings);
    return value;
}

template <class T>
T Read(std::string_view text, const JsonSettings& settings = DefaultSettings())
{
    T value{};
    ReadText(text, TypeOf<T>(), &value, settings);
    return value;
}

template <class T>
JsonValue ToValue(const T& value, const JsonSettings& settings = DefaultSettings())
{
    return WriteValue(TypeOf<T>(), &value, settings);
}

template <class T>
std::string Write(const T& value, const JsonSettings& settings = DefaultSettings())
{
    return ToValue(value, settings).ToJson();
}
} // namespace Json
