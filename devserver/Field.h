#pragma once

#include "devserver/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace DevServer
{
// One value of a request's body. Reading one that is missing or of another type refuses the request.
class Field
{
public:
    Field(const JsonNode* value, std::string name) : mValue(value), mName(std::move(name)) {}

    Field operator[](std::string_view member) const;
    // Whether it is there and not null.
    explicit operator bool() const { return mValue && !mValue->is_null(); }

    // Numbers may also arrive as text.
    int Int() const;
    int64_t Int64() const;
    uint64_t Id() const;
    double Real() const;
    bool Bool() const;
    std::string Text() const;
    std::vector<int> Ints() const;
    std::vector<uint64_t> Ids() const;
    const JsonNode& Raw() const;

    // The elements of an array, or the members of an object.
    std::vector<Field> Each() const;
    // Of an object's member: its name, also as a number.
    const std::string& Key() const { return mName; }
    int IntKey() const;
    uint64_t IdKey() const;

private:
    template <class T>
    T Number() const;
    template <class T>
    T Parsed(std::string_view text) const;
    [[noreturn]] void Refuse() const;

    const JsonNode* mValue;
    std::string mName;
};
} // namespace DevServer
