/*
 * Converts JSON values whose form differs from their member's type: numbers and words for bools,
 * shifted text for dates and numbered members for lists. Only the date converter is added to the
 * default settings here, during static initialization. Dates move by sTimeDifference on reading
 * and back on writing, so a change of it in between alters the text.
 */
#include "core/data/json/JsonConverters.h"

#include "core/log/Debug.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"

namespace JsonConverters
{
namespace
{
// Stands for DateTime::Min() in both directions and is exempt from the time shift.
constexpr std::string_view kNoDate = "0000-00-00 00:00:00";

// Initializing this constant runs the setup; the comma operator only supplies its value.
[[maybe_unused]] const bool kInstalled = (JsonConverterInitializer::InitializeDefaultJsonConvertSettings(), true);
} // namespace

// Any number above 0 reads as true, but true is written as 1, so a 2 comes back as 1.
void IntToBooleanConverter::ReadJson(const JsonValue& json, const Type&, void* value, const JsonSettings&) const
{
    *static_cast<bool*>(value) = Strings::Parse<int>(json.Text()) > 0;
}

JsonValue IntToBooleanConverter::WriteJson(const Type&, const void* value) const
{
    return *static_cast<const bool*>(value) ? 1 : 0;
}

// Only the exact text "ON" is true; "on" reads as false.
void OnOffConverter::ReadJson(const JsonValue& json, const Type&, void* value, const JsonSettings&) const
{
    *static_cast<bool*>(value) = json.Text() == "ON";
}

JsonValue OnOffConverter::WriteJson(const Type&, const void* value) const
{
    return *static_cast<const bool*>(value) ? "ON" : "OFF";
}

void DateTimeUtcConverter::ReadJson(const JsonValue& json, const Type&, void* value, const JsonSettings&) const
{
    const std::string text = json.Text();
    *static_cast<DateTime*>(value) = text == kNoDate ? DateTime::Min() : DateTime::Parse(text) + sTimeDifference;
}

JsonValue DateTimeUtcConverter::WriteJson(const Type&, const void* value) const
{
    const DateTime date = *static_cast<const DateTime*>(value);
    return date == DateTime::Min() ? std::string(kNoDate) : (date - sTimeDifference).ToString();
}

// The bounds may come in either order: "slot{0}" with 3 and 1 still gives slot1, slot2 and slot3.
ArrayConverter::ArrayConverter(std::string_view format, int min, int max)
    : mNames(JsonConverterUtil::NumberedNames(format, std::min(min, max), std::max(min, max)))
{
}

void ArrayConverter::ReadJson(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings) const
{
    if (!json.IsObject())
        throw JsonError("expected an object with numbered members");

    const auto& list = type.As<ListType>();
    // Starting from a new list keeps old elements out. A missing or null member leaves a default
    // element in its place, so the third member stays at index 2 even without the second.
    list.Assign(value, list.Make().get());
    list.Resize(value, mNames.size());
    for (size_t index = 0; index < mNames.size(); ++index)
    {
        try
        {
            if (const JsonValue element = json[mNames[index]]; !element.IsNull())
                Json::ReadValue(element, list.Element(), list.At(value, index), settings);
        }
        catch (const JsonError& error)
        {
            throw JsonError::Inside(mNames[index], error);
        }
    }
}

JsonValue ArrayConverter::WriteJson(const Type&, const void*) const
{
    throw std::logic_error("ArrayConverter only reads");
}

void JsonConverterInitializer::InitializeDefaultJsonConvertSettings()
{
    static bool sIsSet = false;
    // The flag is set on the first call, so a further call does not register the converter twice.
    if (std::exchange(sIsSet, true))
        return;
    Json::DefaultSettings().Converters.push_back(std::make_shared<DateTimeUtcConverter>());
    Debug::Log("Set up default json converters");
}

std::vector<std::string> JsonConverterUtil::NumberedNames(std::string_view format, int min, int max)
{
    std::vector<std::string> names;
    for (int number = min; number <= max; ++number)
        names.push_back(Format(format, number));
    return names;
}
} // namespace JsonConverters
