#pragma once

#include "engine/reflect/Json.h"
#include "engine/runtime/DateTime.h"

// The game server's JSON conventions. A member names its converter where it is listed:
//     m.Json("isRead", &MailData::IsRead, JsonConverters::IntToBooleanConverter());
namespace JsonConverters
{
// A flag as an integer; above zero is true.
class IntToBooleanConverter : public JsonConverter
{
public:
    void ReadJson(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings) const override;
    JsonValue WriteJson(const Type& type, const void* value) const override;
};

// A flag as "ON" or "OFF".
class OnOffConverter : public JsonConverter
{
public:
    void ReadJson(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings) const override;
    JsonValue WriteJson(const Type& type, const void* value) const override;
};

// Dates are UTC in memory and the server's local time on the wire. It is part of the default settings; what is kept
// on the device passes `JsonSettings{}` instead, so that it reads back the same whatever the server's zone.
class DateTimeUtcConverter : public JsonConverter
{
public:
    static void SetTimeDifference(DateTime now, DateTime utcNow) { sTimeDifference = utcNow - now; }
    static void ClearTimeDifference() { sTimeDifference = {}; }

    void ReadJson(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings) const override;
    JsonValue WriteJson(const Type& type, const void* value) const override;
    bool CanConvert(const Type& type) const override { return type.Is<DateTime>(); }

private:
    static inline TimeSpan sTimeDifference;
};

// A list that arrives as an object with numbered members, any of which may be missing. It is written as an array.
class ArrayConverter : public JsonConverter
{
public:
    ArrayConverter(std::string_view format, int min, int max);

    void ReadJson(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings) const override;
    JsonValue WriteJson(const Type& type, const void* value) const override;
    bool CanWrite() const override { return false; }

private:
    std::vector<std::string> mNames;
};

namespace JsonConverterInitializer
{
// Runs by itself when the program starts.
void InitializeDefaultJsonConvertSettings();
} // namespace JsonConverterInitializer

// For the after-read hooks of records.
namespace JsonConverterUtil
{
// The member whose wire name is exactly `name`.
template <NamedEnum E>
std::optional<E> GetValueOfEnum(std::string_view name)
{
    const EnumInfo::Entry* entry = EnumInfoOf<E>().FindWireName(name);
    return entry ? std::optional(static_cast<E>(entry->Value)) : std::nullopt;
}

// `format` filled with each number from `min` to `max`.
std::vector<std::string> NumberedNames(std::string_view format, int min, int max);

// Gathers numbered members; one that is missing, null or empty gives the default.
template <class T>
std::vector<T> GetArray(const JsonExtensionData& extension, std::string_view format, int min, int max,
                        const std::function<T(const JsonValue&)>& customParser = {})
{
    std::vector<T> values;
    for (const std::string& name : NumberedNames(format, min, max))
    {
        const JsonValue json = extension[name];
        values.push_back(json.Text().empty() ? T{} : customParser ? customParser(json) : Json::FromValue<T>(json));
    }
    return values;
}
} // namespace JsonConverterUtil
} // namespace JsonConverters
