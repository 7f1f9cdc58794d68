#pragma once

#include <string>
#include <string_view>
#include <vector>

// Boils a web page down to what the desktop's web view draws.
namespace WebDocument
{
struct Block
{
    enum Kind
    {
        Title,
        Heading,
        Paragraph,
        Picture,
        // Follows the text that it stood in.
        Link
    };

    Kind What = Paragraph;
    std::string Text;
    // As the page wrote it.
    std::string Address;

    bool operator==(const Block&) const = default;
};

std::vector<Block> Parse(std::string_view html);
// The full form of an address that the page at `base` names.
std::string Resolve(std::string_view base, std::string_view address);
} // namespace WebDocument
