#pragma once

#include "engine/reflect/Members.h"

// The compact form of table assets: numbers, texts, lists, optionals and the sheet columns of records, in order and
// without names. A fingerprint of the layout comes first, so data made for other records is refused, not misread.
namespace Binary
{
std::string WriteValue(const Type& type, const void* value);
// Throws std::runtime_error for bytes that are cut short, too long or of another layout.
void ReadValue(std::string_view bytes, const Type& type, void* value);

template <class T>
std::string Write(const T& value)
{
    return WriteValue(TypeOf<T>(), &value);
}

template <class T>
T Read(std::string_view bytes)
{
    T value{};
    ReadValue(bytes, TypeOf<T>(), &value);
    return value;
}
} // namespace Binary
