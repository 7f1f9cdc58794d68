#pragma once

#include "engine/runtime/Math.h"

#include <optional>
#include <string_view>

class Object;

// The named colours and styles of the asset "Default.theme". Templates may use a colour's name wherever a colour goes.
namespace Theme
{
std::optional<Color> FindColor(std::string_view name);
// Throws when the theme has no such colour.
Color ColorNamed(std::string_view name);

// Sets the attributes of each blank-separated style on the object. Throws when a style or an attribute is unknown.
void ApplyStyle(Object& object, std::string_view names);
} // namespace Theme
