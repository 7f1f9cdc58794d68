#pragma once

#include <optional>
#include <string_view>

class WordFilter;

// The rule that every name a player chooses must pass, on the device and on the server alike: a width of 4 to 16,
// where a character from U+0800 up counts double; no space, no punctuation, no control or direction character, no
// offensive word and no lone Korean letter.
namespace NameRule
{
enum class Fault
{
    Width,
    Space,
    Character,
    Offensive,
};

// All ASCII punctuation; the space has its own fault.
inline constexpr std::string_view kPunctuation = "%!@#$%^&*()?/>.<,:;'\\|}]{[_~`+=-\"";

std::optional<Fault> Check(std::string_view name, const WordFilter& words);
// The width of a UTF-8 text as its UTF-16 units count: 1 below U+0800, 2 up to U+FFFF, 4 beyond.
int Width(std::string_view text);
bool IsHalfCharacter(char32_t character);
bool HasPunctuation(std::string_view text);
// False for a Hangul compatibility jamo, a consonant or vowel on its own.
bool IsCompleteCharacter(char32_t character);
// Whether it shows as nothing, or changes how the text around it shows: controls, joiners, direction marks and
// what stands in for broken UTF-8.
bool IsInvisible(char32_t character);
} // namespace NameRule
