#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Operations on UTF-8 texts. Lengths and positions count characters, not bytes.
namespace Strings
{
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

int Length(std::string_view text);
// Cut to what the text holds; a negative count takes the rest.
std::string Substring(std::string_view text, int start, int count = -1);

// Reads the character at the byte offset `at` and moves past it. A malformed byte reads as the replacement character.
char32_t NextCharacter(std::string_view text, size_t& at);
void Append(std::string& text, char32_t character);
std::u32string ToCharacters(std::string_view text);
std::string FromCharacters(std::u32string_view characters);
// The text with every malformed byte replaced.
std::string Repair(std::string text);

bool IsWhiteSpace(char32_t character);
// Empty, or nothing but white space.
bool IsBlank(std::string_view text);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
std::string PadLeft(std::string_view text, int width, char fill = ' ');
std::string PadRight(std::string_view text, int width, char fill = ' ');

// Keeps empty pieces, so an empty text gives one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> Split(std::string_view text, char separator);
// Splits at each of the given ASCII characters and drops empty pieces.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);

// These change and compare the letters A to Z only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// For the 32- and 64-bit integers, float and double. Blanks around the number and a sign are allowed;
// anything else, or a value out of range, gives none.
template <class T>
std::optional<T> TryParse(std::string_view text);

// As TryParse, but throws std::invalid_argument.
template <class T>
T Parse(std::string_view text)
{
    if (const auto value = TryParse<T>(text))
        return *value;
    throw std::invalid_argument("Not a number in range: \"" + std::string(text) + "\"");
}

// Form encoding: "+" is a blank and percent escapes are UTF-8 bytes. A malformed escape stays as it is.
std::string UrlDecode(std::string_view text);
std::string UrlEncode(std::string_view text);

// Two lower-case digits per byte.
std::string ToHex(std::string_view bytes);
} // namespace Strings
