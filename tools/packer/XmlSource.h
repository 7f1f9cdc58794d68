#pragma once

#include "tools/packer/SourceFile.h"

#include <pugixml.hpp>

namespace XmlSource
{
// Throws a `ContentError` with the line at which `text` stops being well-formed.
pugi::xml_document Parse(const SourceFile& source, std::string_view text);
} // namespace XmlSource
