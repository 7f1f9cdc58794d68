/*
 * Walks a request's JSON through light views that hold a pointer into the parsed body, which must
 * outlive them. Going to a member never refuses; the reading does, with a `Refusal` that names the
 * field, so a route can chain lookups and check nothing in between.
 */
#include "devserver/Field.h"

#include "devserver/Refusal.h"
#include "engine/runtime/Strings.h"

namespace DevServer
{
template <class T>
T Field::Parsed(std::string_view text) const
{
    const auto number = Strings::TryParse<T>(text);
    if (!number)
        Refuse();
    return *number;
}

template <class T>
T Field::Number() const
{
    if (Raw().is_string())
        return Parsed<T>(Text());
    boost::json::error_code error;
    // An inexact number is refused, not rounded: as `int`, 2.0 reads as 2, but 2.5 and 3000000000
    // are refused.
    const T number = Raw().to_number<T>(error);
    if (error)
        Refuse();
    return number;
}

Field Field::operator[](std::string_view member) const
{
    return {mValue && mValue->is_object() ? mValue->get_object().if_contains(member) : nullptr, std::string(member)};
}

int Field::Int() const
{
    return Number<int>();
}
int64_t Field::Int64() const
{
    return Number<int64_t>();
}
uint64_t Field::Id() const
{
    return Number<uint64_t>();
}
double Field::Real() const
{
    return Number<double>();
}
int Field::IntKey() const
{
    return Parsed<int>(mName);
}
uint64_t Field::IdKey() const
{
    return Parsed<uint64_t>(mName);
}

bool Field::Bool() const
{
    if (!Raw().is_bool())
        Refuse();
    return Raw().get_bool();
}

std::string Field::Text() const
{
    if (!Raw().is_string())
        Refuse();
    return std::string(Raw().get_string());
}

std::vector<int> Field::Ints() const
{
    std::vector<int> numbers;
    for (const Field& element : Each())
        numbers.push_back(element.Int());
    return numbers;
}

std::vector<uint64_t> Field::Ids() const
{
    std::vector<uint64_t> ids;
    for (const Field& element : Each())
        ids.push_back(element.Id());
    return ids;
}

const JsonNode& Field::Raw() const
{
    // A JSON null is refused like a missing value.
    if (!*this)
        Refuse();
    return *mValue;
}

std::vector<Field> Field::Each() const
{
    std::vector<Field> fields;
    // Array elements take the array's name, so a bad one is reported under it; an object's members
    // take their own keys, which `IntKey` and `IdKey` parse.
    if (const JsonArray* elements = Raw().if_array())
        for (const JsonNode& element : *elements)
            fields.emplace_back(&element, mName);
    else if (const JsonObject* members = Raw().if_object())
        for (const auto& member : *members)
            fields.emplace_back(&member.value(), std::string(member.key()));
    else
        Refuse();
    return fields;
}

void Field::Refuse() const
{
    throw Refusal("InvalidParameter", "\"" + mName + "\" is missing or malformed");
}
} // namespace DevServer
