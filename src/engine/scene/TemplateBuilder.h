#pragma once

#include "engine/scene/Markup.h"
#include "engine/scene/Object.h"

// Makes the detached tree that expanded markup describes. Anything unknown or unbound is an error with its line.
Shared<Object> BuildTemplate(const Markup::Element& top);

// Sets a plain member as the attribute `name="text"` would; false when none of the object's components has it.
bool SetAttribute(Object& object, std::string_view name, std::string_view text);
