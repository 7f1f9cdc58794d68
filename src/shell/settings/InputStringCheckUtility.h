#pragma once

#include "core/data/NameRule.h"

// The name rule of `NameRule`, which the server applies too, with a message for the player.
namespace InputStringCheckUtility
{
inline constexpr std::string_view SPECIALCHARS = NameRule::kPunctuation;

// False after showing the player why.
bool Check(std::string_view name);
// The width of a UTF-8 text as its UTF-16 units count: 1 below U+0800, 2 up to U+FFFF, 4 beyond.
int CheckStringSize(std::string_view text);
bool IsHalfCharacter(char32_t unit);
bool HasSpecialCharacters(std::string_view text);
// False for a Hangul compatibility jamo, a consonant or vowel on its own.
bool IsCompleteCharacter(char32_t unit);
} // namespace InputStringCheckUtility
