/*
 * Separates a text from its style tags. A small reader keeps the open tags and is offered the text
 * at each position: it either consumes a whole tag or declines, and the character is then ordinary
 * text. Parsing records the current style and source offset for each UTF-16 unit, while stripping
 * keeps just the remaining bytes.
 */
#include "engine/text/RichText.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>
#include <map>

namespace
{
// In bytes, with both brackets. It also bounds the search for a closing bracket after a stray
// opening one.
constexpr std::size_t kLongestTag = 24;
constexpr int kLargestSize = 512;

std::optional<std::uint32_t> ParseColor(std::string_view text)
{
    static const std::map<std::string_view, std::uint32_t> named{
        {"black", 0x000000FF},  {"blue", 0x4C9BFFFF}, {"green", 0x3BFF44FF}, {"orange", 0xFFA030FF},
        {"purple", 0xB878FFFF}, {"red", 0xFF4C4CFF},  {"white", 0xFFFFFFFF}, {"yellow", 0xFFEB04FF}};
    if (const auto found = named.find(text); found != named.end())
        return found->second;

    const bool hasAlpha = text.size() == std::string_view("#rrggbbaa").size();
    if (!text.starts_with('#') || (!hasAlpha && text.size() != std::string_view("#rrggbb").size()))
        return std::nullopt;
    std::uint32_t value = 0;
    // Every character after the sign must be a hex digit. Eight of them just fill 32 bits, so the
    // value cannot overflow.
    if (std::from_chars(text.data() + 1, text.data() + text.size(), value, 16).ptr != text.data() + text.size())
        return std::nullopt;
    // Without alpha the color is opaque: "#FF8000" becomes 0xFF8000FF.
    return hasAlpha ? value : value << 8 | 0xFF;
}

std::optional<float> ParseSize(std::string_view text)
{
    int size = 0;
    // A number too large for an int leaves the size at 0, so the range check below refuses it too.
    const bool whole = std::from_chars(text.data(), text.data() + text.size(), size).ptr == text.data() + text.size();
    if (!whole || size <= 0 || size > kLargestSize)
        return std::nullopt;
    return static_cast<float>(size);
}

// The tags that are open at a point of the text.
class OpenTags
{
public:
    // Takes in the tag that `text` starts with and returns its length, or 0 when it starts with none.
    std::size_t Read(std::string_view text)
    {
        if (!text.starts_with('<'))
            return 0;
        const std::size_t end = text.substr(0, kLongestTag).find('>');
        // For "<b>" the bracket is found at 2, "b" is applied and 3 is returned.
        return end != std::string_view::npos && Apply(text.substr(1, end - 1)) ? end + 1 : 0;
    }

    SpanStyle Style() const { return {Top(mColors), Top(mSizes), mBold, mItalic}; }

private:
    bool Apply(std::string_view tag)
    {
        // Without an equals sign the search gives npos, and adding 1 wraps to 0, so "#FF8000" is
        // its own value; "color=red" gives "red".
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag.starts_with('#') || tag.starts_with("color="))
            return Push(mColors, ParseColor(value));
        if (tag.starts_with("size="))
            return Push(mSizes, ParseSize(value));

        // A closing tag with nothing open changes nothing but is still consumed. Bold and italic
        // are flags, not stacks, so one closing tag ends any number of openings.
        if (tag == "/color")
            Pop(mColors);
        else if (tag == "/size")
            Pop(mSizes);
        else if (tag == "b" || tag == "/b")
            mBold = tag == "b";
        else if (tag == "i" || tag == "/i")
            mItalic = tag == "i";
        else
            return false;
        return true;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, std::optional<T> value)
    {
        // A value that cannot be read makes the whole tag ordinary text, as with "<size=0>".
        if (value)
            stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static void Pop(std::vector<T>& stack)
    {
        if (!stack.empty())
            stack.pop_back();
    }

    template <class T>
    static std::optional<T> Top(const std::vector<T>& stack)
    {
        return stack.empty() ? std::nullopt : std::optional(stack.back());
    }

    std::vector<std::uint32_t> mColors;
    std::vector<float> mSizes;
    bool mBold = false;
    bool mItalic = false;
};
} // namespace

StyledText RichText::Parse(std::string_view source, bool readTags)
{
    StyledText result;
    OpenTags tags;
    const int length = static_cast<int>(source.size());
    for (int offset = 0; offset < length;)
    {
        if (const std::size_t tagLength = readTags ? tags.Read(source.substr(offset)) : 0)
        {
            offset += static_cast<int>(tagLength);
            continue;
        }

        const int start = offset;
        UChar32 character = 0;
        U8_NEXT_OR_FFFD(source.data(), offset, length, character);
        // Dropped without a unit, so a Windows line end leaves only its line feed.
        if (character == '\r')
            continue;
        if (character == '\t')
            character = ' ';

        if (U_IS_BMP(character))
            result.Units += static_cast<char16_t>(character);
        else
            result.Units += {U16_LEAD(character), U16_TRAIL(character)};
        // Fills one entry, or two for a surrogate pair, whose halves share a style and a start.
        result.Styles.resize(result.Units.size(), tags.Style());
        result.SourceOffsets.resize(result.Units.size(), start);
    }
    // For "<b>A</b>" with tags read, the offsets are 3 and 8.
    result.SourceOffsets.push_back(length);
    return result;
}

// Going byte by byte is sound because "<" never occurs inside a multibyte UTF-8 character. Unlike
// Parse, this keeps tabs, carriage returns and malformed bytes.
std::string RichText::Strip(std::string_view source)
{
    std::string result;
    OpenTags tags;
    while (!source.empty())
    {
        const std::size_t tagLength = tags.Read(source);
        if (tagLength == 0)
            result += source.front();
        source.remove_prefix(tagLength == 0 ? 1 : tagLength);
    }
    return result;
}
