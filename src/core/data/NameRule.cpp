/*
 * Tests a chosen name step by step and reports only the first fault it meets, so the order of the
 * steps decides what the player is told.
 */
#include "core/data/NameRule.h"

#include "core/data/WordFilter.h"
#include "engine/runtime/Strings.h"

namespace
{
constexpr int kMinWidth = 4;
constexpr int kMaxWidth = 16;
// Below this a character takes at most two bytes in UTF-8, so accented Latin, Greek and Cyrillic
// letters count 1.
constexpr char32_t kHalfWidthEnd = 0x800;
constexpr char32_t kBasicPlaneEnd = 0x10000;
constexpr char32_t kJamoFirst = 0x3130;
constexpr char32_t kJamoLast = 0x318F;

// Inclusive ranges.
constexpr std::pair<char32_t, char32_t> kInvisible[] = {
    {0x00, 0x1F},     {0x7F, 0x9F},     {0xAD, 0xAD},     {0x061C, 0x061C}, {0x180E, 0x180E}, {0x200B, 0x200F},
    {0x2028, 0x202E}, {0x2060, 0x206F}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFD},
};
} // namespace

std::optional<NameRule::Fault> NameRule::Check(std::string_view name, const WordFilter& words)
{
    // The width comes first, so that a very long name costs no more than that.
    const int width = Width(name);
    if (width < kMinWidth || width > kMaxWidth)
        return Fault::Width;
    if (name.find(' ') != std::string_view::npos)
        return Fault::Space;
    if (HasPunctuation(name))
        return Fault::Character;
    // This stands before the loop over the characters, so a name with both an offensive word and a
    // lone jamo is reported as Offensive.
    if (!words.FindAll(name).empty())
        return Fault::Offensive;
    for (const char32_t c : Strings::ToCharacters(name))
        if (!IsCompleteCharacter(c) || IsInvisible(c))
            return Fault::Character;
    return std::nullopt;
}

int NameRule::Width(std::string_view text)
{
    int width = 0;
    // Two Hangul syllables make 4, the least that Check allows; eight make 16, the most, and a
    // ninth is too wide.
    for (const char32_t c : Strings::ToCharacters(text))
        width += c >= kBasicPlaneEnd ? 4 : IsHalfCharacter(c) ? 1 : 2;
    return width;
}

bool NameRule::IsHalfCharacter(char32_t character)
{
    return character < kHalfWidthEnd;
}

bool NameRule::HasPunctuation(std::string_view text)
{
    return text.find_first_of(kPunctuation) != std::string_view::npos;
}

bool NameRule::IsCompleteCharacter(char32_t character)
{
    return character < kJamoFirst || character > kJamoLast;
}

bool NameRule::IsInvisible(char32_t character)
{
    return std::ranges::any_of(
        kInvisible, [&](const auto& range) { return character >= range.first && character <= range.second; });
}
