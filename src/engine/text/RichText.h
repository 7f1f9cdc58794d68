#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the tags around a character ask for.
struct SpanStyle
{
    std::optional<std::uint32_t> Rgba;
    std::optional<float> Size;
    bool Bold = false;
    bool Italic = false;

    bool operator==(const SpanStyle&) const = default;
};

// A text with its tags taken out. The three sequences run in step, one entry for each UTF-16 unit.
struct StyledText
{
    std::u16string Units;
    std::vector<SpanStyle> Styles;
    std::vector<int> SourceOffsets; // Where each unit starts in the source, and lastly the source's length.
};

namespace RichText
{
// Reads <#RRGGBB>, <color=...>, <size=N>, <b>, <i> and their closing tags. Tags may stay unclosed, anything else in
// angle brackets is ordinary text, and malformed UTF-8 becomes the replacement character.
StyledText Parse(std::string_view source, bool readTags);

// The text as the player reads it.
std::string Strip(std::string_view source);
} // namespace RichText
