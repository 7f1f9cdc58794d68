#pragma once

#include <string_view>

// The rule that every name a player chooses must pass: a width of 4 to 16, where a character from U+0800 up counts
// double; no space, no punctuation, no offensive word and no lone Korean letter.
namespace InputStringCheckUtility
{
// All ASCII punctuation; the space has its own message.
inline constexpr std::string_view SPECIALCHARS = "%!@#$%^&*()?/>.<,:;'\\|}]{[_~`+=-\"";

// False after showing the player why.
bool Check(std::string_view name);
// The width of a UTF-8 text as its UTF-16 units count: 1 below U+0800, 2 up to U+FFFF, 4 beyond.
int CheckStringSize(std::string_view text);
bool IsHalfCharacter(char32_t unit);
bool HasSpecialCharacters(std::string_view text);
// False for a Hangul compatibility jamo, a consonant or vowel on its own.
bool IsCompleteCharacter(char32_t unit);
} // namespace InputStringCheckUtility
