#pragma once

#include "engine/scene/Markup.h"

class Template;

// Resolves the uses of other templates, parameters, conditions and repeats. What is left are elements that each
// stand for one object, and their <Set> children.
Markup::Element ExpandTemplate(const Template& source);
