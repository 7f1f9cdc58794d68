/*
 * Parses a source and turns pugixml's byte offset of a failure into a line number.
 */
#include "tools/packer/XmlSource.h"

#include <algorithm>

pugi::xml_document XmlSource::Parse(const SourceFile& source, std::string_view text)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result)
    {
        const auto linesBefore = std::ranges::count(text.substr(0, static_cast<size_t>(result.offset)), '\n');
        throw ContentError(source.At(static_cast<int>(linesBefore) + 1), result.description());
    }
    return document;
}
