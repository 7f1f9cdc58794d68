/*
 * Counting, cutting, trimming and padding rest on one decoder, which moves a byte offset forward
 * character by character. Splitting, joining, replacing and changing case work on plain bytes
 * instead, which fits UTF-8 because bytes below 0x80 do not occur inside its longer characters.
 * Malformed bytes are replaced when a text is decoded and written anew, as happens at the end of
 * URL decoding; cutting and trimming copy them as they are.
 */
#include "engine/runtime/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Strings
{
namespace
{
constexpr size_t kNotFound = std::string_view::npos;
constexpr char32_t kLastCharacter = 0x10FFFF;

bool IsEncodable(char32_t character)
{
    // 0xD800 to 0xDFFF are the surrogates of UTF-16, which UTF-8 may not hold.
    return character <= kLastCharacter && (character < 0xD800 || character > 0xDFFF);
}
char Lower(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}
char Upper(char letter)
{
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

size_t SkipCharacters(std::string_view text, size_t at, int count)
{
    // A zero or negative count moves nothing, and a count past the end stops at the text's size.
    for (; count > 0 && at < text.size(); --count)
        NextCharacter(text, at);
    return at;
}

std::string_view WithoutLeadingSpace(std::string_view text)
{
    // The cut moves the start of the text, so the offset must go back to 0 before the next read.
    for (size_t length = 0; !text.empty() && IsWhiteSpace(NextCharacter(text, length)); length = 0)
        text.remove_prefix(length);
    return text;
}

std::string_view WithoutTrailingSpace(std::string_view text)
{
    // Characters can only be read forwards, so this scans the whole text and remembers the offset
    // behind the last one that is not white space. With nothing but white space it stays 0 and the
    // result is empty.
    size_t end = 0;
    for (size_t at = 0; at < text.size();)
        if (!IsWhiteSpace(NextCharacter(text, at)))
            end = at;
    return text.substr(0, end);
}
} // namespace

char32_t NextCharacter(std::string_view text, size_t& at)
{
    // The offset must lie inside the text. It moves by one byte before any check, so a malformed
    // lead costs exactly that byte and the loops built on this function come to an end.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    const size_t trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Refuses a continuation byte without a lead, a lead that UTF-8 does not have, and a character
    // cut off by the end of the text.
    if (lead < 0xC0 || lead >= 0xF8 || at + trailing > text.size())
        return kReplacementCharacter;

    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 trailing bytes. For E2 82 AC
    // the value grows from 0x2 to 0x82 to 0x20AC.
    char32_t character = lead & (0x3F >> trailing);
    for (const char byte : text.substr(at, trailing))
    {
        if ((byte & 0xC0) != 0x80)
            return kReplacementCharacter;
        character = character << 6 | (byte & 0x3F);
    }
    // The smallest value that needs each number of trailing bytes. A longer form than necessary is
    // malformed: C0 80 would give 0, which is below 0x80.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (character < kSmallest[trailing] || !IsEncodable(character))
        return kReplacementCharacter;
    // Only a complete character moves the offset past its trailing bytes; after a failure they are
    // read again, each on its own merits.
    at += trailing;
    return character;
}

void Append(std::string& text, char32_t character)
{
    if (!IsEncodable(character))
        character = kReplacementCharacter;
    constexpr char32_t kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    // 0x20AC needs two trailing bytes: the lead takes the bits above the lowest 12 and becomes E2,
    // then the loop writes 82 and AC, six bits at a time from the top.
    int trailing = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    text += static_cast<char>(kLeadBits[trailing] | character >> 6 * trailing);
    while (trailing-- > 0)
        text += static_cast<char>(0x80 | (character >> 6 * trailing & 0x3F));
}

std::u32string ToCharacters(std::string_view text)
{
    std::u32string characters;
    for (size_t at = 0; at < text.size();)
        characters += NextCharacter(text, at);
    return characters;
}

std::string FromCharacters(std::u32string_view characters)
{
    std::string text;
    for (const char32_t character : characters)
        Append(text, character);
    return text;
}

std::string Repair(std::string text)
{
    // Rebuilds the text only when a replacement character turns up. One that was properly encoded
    // also triggers this, but comes out the same.
    for (size_t at = 0; at < text.size();)
        if (NextCharacter(text, at) == kReplacementCharacter)
            return FromCharacters(ToCharacters(text));
    return text;
}

int Length(std::string_view text)
{
    int length = 0;
    for (size_t at = 0; at < text.size(); ++length)
        NextCharacter(text, at);
    return length;
}

std::string Substring(std::string_view text, int start, int count)
{
    // A negative start counts as 0, and one past the end gives an empty text. The count is then
    // walked from the byte offset found here, not from the beginning.
    const size_t from = SkipCharacters(text, 0, start);
    return std::string(text.substr(from, count < 0 ? kNotFound : SkipCharacters(text, from, count) - from));
}

bool IsWhiteSpace(char32_t character)
{
    constexpr std::u32string_view kOthers = U" \x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (character >= '\t' && character <= '\r') || (character >= 0x2000 && character <= 0x200A) ||
           kOthers.find(character) != kNotFound;
}

bool IsBlank(std::string_view text)
{
    return WithoutLeadingSpace(text).empty();
}
std::string Trim(std::string_view text)
{
    return TrimEnd(WithoutLeadingSpace(text));
}
std::string TrimStart(std::string_view text)
{
    return std::string(WithoutLeadingSpace(text));
}
std::string TrimEnd(std::string_view text)
{
    return std::string(WithoutTrailingSpace(text));
}

std::string PadLeft(std::string_view text, int width, char fill)
{
    // The width counts characters, so "é" is one wide despite its two bytes. A text that is
    // already wide enough stays whole, as the difference is held at 0.
    return std::string(std::max(width - Length(text), 0), fill).append(text);
}

std::string PadRight(std::string_view text, int width, char fill)
{
    return std::string(text).append(std::max(width - Length(text), 0), fill);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so it skips the loop and the whole text
    // becomes the only piece. "a,,b" gives "a", "" and "b", and a separator at the end leaves an
    // empty last piece.
    for (size_t end = 0; !separator.empty() && (end = text.find(separator)) != kNotFound;)
    {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators)
{
    std::vector<std::string> pieces;
    for (size_t start = text.find_first_not_of(separators); start != kNotFound;)
    {
        // After the last piece `end` is the not-found value: the cut then takes the rest, and the
        // next search from there finds nothing and ends the loop.
        const size_t end = text.find_first_of(separators, start);
        pieces.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string text;
    for (size_t index = 0; index < pieces.size(); ++index)
        text.append(index > 0 ? separator : "").append(pieces[index]);
    return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    // Inserted text is not searched again, so replacing "a" with "aa" ends. An empty `from`
    // changes nothing, because the split then gives one piece.
    return Join(Split(text, from), to);
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != kNotFound;
}

std::string ToLower(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right, {}, Lower, Lower);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    // A text shorter than the prefix is taken whole, and the unequal lengths make the comparison
    // fail.
    return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

template <class T>
std::optional<T> TryParse(std::string_view text)
{
    text = WithoutTrailingSpace(WithoutLeadingSpace(text));
    // `from_chars` takes no plus sign, so one is removed here. "+-5" keeps its plus and therefore
    // fails, where removing it would let it pass as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The number must reach the end of the text, so "12px" gives none. The last test refuses "inf"
    // and "nan", which `from_chars` reads for floating-point types.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(static_cast<double>(value)))
        return std::nullopt;
    return value;
}

// The template's body is visible only in this file, so a type missing from this list compiles
// elsewhere but does not link.
template std::optional<int32_t> TryParse(std::string_view);
template std::optional<uint32_t> TryParse(std::string_view);
template std::optional<int64_t> TryParse(std::string_view);
template std::optional<uint64_t> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);

std::string UrlDecode(std::string_view text)
{
    std::string bytes;
    for (size_t at = 0; at < text.size(); ++at)
    {
        const char* digits = text.data() + at + 1;
        unsigned char byte = 0;
        // Both digits must lie inside the text and both must be read: "%4G" stops after the 4, so
        // its percent sign is copied as it is and the loop goes on with "4G".
        if (text[at] == '%' && at + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2)
        {
            bytes += static_cast<char>(byte);
            at += 2;
        }
        else
            bytes += text[at] == '+' ? ' ' : text[at];
    }
    // One character may be spread over several escapes, such as "%C3%A9" for "é", so the bytes can
    // only be checked once they are all together.
    return Repair(std::move(bytes));
}

std::string UrlEncode(std::string_view text)
{
    constexpr std::string_view kUnreserved = "abcdefghijklmnopqrstuvwxyz0123456789-_.~";
    std::string encoded;
    for (const char byte : text)
    {
        // Lowering the byte lets the one list cover capitals too. A blank becomes "%20" and a plus
        // "%2B", so decoding does not mistake a real plus for a blank.
        if (kUnreserved.find(Lower(byte)) != kNotFound)
            encoded += byte;
        else
            encoded += "%" + ToUpper(ToHex({&byte, 1}));
    }
    return encoded;
}

std::string ToHex(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    // The byte must be unsigned: a negative `char` would shift to a negative index. 0xC3 gives the
    // digits at 12 and 3, "c3".
    for (const unsigned char byte : bytes)
        text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return text;
}
} // namespace Strings
