/*
 * Turns XML text into a tree of elements that own their strings and know their lines, so that a
 * later failure can point at its source. Parse lets pugixml work on a copy of the text, and
 * Convert walks the result in document order. That order lets one Locator count the line breaks in
 * a single pass.
 */
#include "engine/scene/Markup.h"

#include "engine/io/Package.h"

#include <pugixml.hpp>

namespace Markup
{
namespace
{
// Turns offsets, asked for in document order, into lines.
class Locator
{
public:
    Locator(std::string_view text, std::string file)
        : mText(text), mFile(std::make_shared<std::string>(std::move(file)))
    {
    }

    Origin At(size_t offset)
    {
        for (; mOffset < std::min(offset, mText.size()); ++mOffset)
            mLine += mText[mOffset] == '\n';
        return {mFile, mLine};
    }

private:
    std::string_view mText;
    std::shared_ptr<const std::string> mFile;
    size_t mOffset = 0;
    int mLine = 1;
};

Element Convert(pugi::xml_node node, const char* buffer, Locator& locator)
{
    Element element{node.name(), locator.At(node.offset_debug())};
    // The parser's default options leave out comments and text that is only white space, so
    // indentation between elements does not end up here.
    if (node.type() != pugi::node_element)
        element.From.Fail("text belongs in an attribute");
    element.Attributes.reserve(std::distance(node.attributes_begin(), node.attributes_end()));
    for (const pugi::xml_attribute attribute : node.attributes())
    {
        // Names still lie where they stood in the buffer, because it was parsed in place, so the
        // pointer difference is an offset into the text.
        const Origin from = locator.At(attribute.name() - buffer);
        if (element.Find(attribute.name()))
            from.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
        element.Attributes.push_back({attribute.name(), attribute.value(), from});
    }
    element.Children.reserve(std::distance(node.begin(), node.end()));
    for (const pugi::xml_node child : node.children())
        element.Children.push_back(Convert(child, buffer, locator));
    return element;
}
} // namespace

void Origin::Fail(std::string_view problem) const
{
    throw AssetError(fmt::format("{}:{}: {}", *File, Line, problem));
}

const Attribute* Element::Find(std::string_view name) const
{
    // Parse lets no name through twice, so searching from the back matters for attributes appended
    // later: they override earlier ones.
    const auto found = std::ranges::find(Attributes.rbegin(), Attributes.rend(), name, &Attribute::Name);
    return found == Attributes.rend() ? nullptr : &*found;
}

const std::string& Element::Require(std::string_view name) const
{
    const Attribute* attribute = Find(name);
    if (!attribute)
        From.Fail(fmt::format("<{}> needs \"{}\"", Tag, name));
    return attribute->Value;
}

std::string Element::ValueOr(std::string_view name, std::string_view fallback) const
{
    // An attribute that is present but empty counts as given, and the fallback is not used.
    const Attribute* attribute = Find(name);
    return attribute ? attribute->Value : std::string(fallback);
}

void Element::Remove(std::string_view name)
{
    // Removes all of that name, as otherwise Find would bring up an earlier one.
    std::erase_if(Attributes, [&](const Attribute& attribute) { return attribute.Name == name; });
}

Element Parse(std::string_view xml, std::string file)
{
    Locator locator(xml, std::move(file));
    // Parsing in place writes into the buffer, so the locator reads the untouched original.
    // Convert copies the strings out before the buffer goes.
    std::string buffer(xml);
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(buffer.data(), buffer.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        locator.At(result.offset).Fail(result.description());
    return Convert(document.document_element(), buffer.data(), locator);
}
} // namespace Markup
