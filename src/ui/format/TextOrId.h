#pragma once

#include "core/text/StringTable.h"

// A parameter that takes a text, or the id of one.
struct TextOrId
{
    TextOrId(int id) : Text(StringTable::GetString(id)) {}
    TextOrId(std::string text) : Text(std::move(text)) {}
    TextOrId(const char* text) : Text(text) {}

    std::string Text;
};
