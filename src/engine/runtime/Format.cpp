/*
 * Turns numbers, dates and text into strings according to a style. FormatList copies literal text
 * and passes each placeholder to Fill, which prints the chosen argument through
 * FormatArgument::ToString and pads it. Numbers become a Decimal, which Styled shifts, rounds and
 * prints; hexadecimal integers, NaN and infinity bypass that step. Fill reports a bad placeholder
 * as nullopt, and FormatList turns that into the exception.
 */
#include "engine/runtime/Format.h"

#include "engine/runtime/Strings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace
{
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// The largest uint64_t has 20 digits, so Shortest never gives an integer an exponent.
constexpr int kIntegerDigits = 20;
constexpr int kDefaultDecimals = 2;
constexpr size_t kNotFound = std::string_view::npos;

// A number as decimal digits, so that scaling and rounding see what is printed, not the binary value.
struct Decimal
{
    bool Negative = false;
    std::string Digits;
    int Point = 0; // How many digits stand before the decimal point.
    int Precision = kIntegerDigits;

    // Positions outside Digits read as zero, which supplies padding on both sides: 0.05 is Digits
    // "5" (then zeros) with Point -1, so its first decimal is position -1.
    char DigitAt(int index) const { return index >= 0 && index < std::ssize(Digits) ? Digits[index] : '0'; }
    bool IsZero() const { return Digits.find_first_not_of('0') == kNotFound; }
    // Ask only after rounding, so that -0.001 in style F2 prints "0.00" without a minus.
    std::string Sign() const { return Negative && !IsZero() ? "-" : ""; }

    // Looks only at the first dropped digit and ignores the sign, so halves move away from zero. A
    // carry through all nines adds a digit: 9.995 to two decimals keeps "999", which becomes
    // "1000" with Point 2, or 10.00.
    void Round(int decimals)
    {
        const int kept = Point + decimals;
        const bool up = DigitAt(kept) >= '5';
        Digits.resize(std::max(kept, 0), '0');
        if (!up)
            return;
        auto digit = Digits.rbegin();
        for (; digit != Digits.rend() && *digit == '9'; ++digit)
            *digit = '0';
        if (digit != Digits.rend())
        {
            ++*digit;
            return;
        }
        Digits.insert(0, 1, '1');
        ++Point;
    }

    // Zero counts as having no whole digits, so minDigits alone decides whether a "0" appears. A
    // comma follows a digit when the number of digits after it is a multiple of three: in 1234 the
    // '1' has left == 4.
    std::string Whole(int minDigits, bool grouped) const
    {
        std::string text;
        for (int left = std::max(IsZero() ? 0 : Point, minDigits); left > 0; --left)
        {
            text += DigitAt(Point - left);
            if (grouped && left > 1 && left % 3 == 1)
                text += ',';
        }
        return text;
    }

    // With its point, or empty when no digit remains.
    std::string Fraction(int minDigits, int maxDigits) const
    {
        while (maxDigits > minDigits && DigitAt(Point + maxDigits - 1) == '0')
            --maxDigits;
        std::string text = maxDigits > 0 ? "." : "";
        for (int index = 0; index < maxDigits; ++index)
            text += DigitAt(Point + index);
        return text;
    }
};

Decimal FromInteger(uint64_t magnitude, bool negative)
{
    std::string digits = std::to_string(magnitude);
    const int point = static_cast<int>(digits.size());
    return {negative, std::move(digits), point};
}

// Precision must be at least 2, because the text is cut on the assumption that a point follows the
// first digit. 1234.5 at 7 digits gives "1.234500e+03", hence Digits "1234500" and Point 4. This
// first rounding hides binary noise: the double 2.675 lies slightly below that value, yet F2
// prints 2.68.
Decimal FromReal(double value, int precision)
{
    char buffer[32];
    char* end =
        std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific, precision - 1).ptr;
    const std::string_view text(buffer, end);
    const size_t exponent = text.find('e');
    return {value < 0, text[0] + std::string(text.substr(2, exponent - 2)),
            Strings::Parse<int>(text.substr(exponent + 1)) + 1, precision};
}

std::string Fixed(Decimal number, int decimals, bool grouped)
{
    number.Round(decimals);
    return number.Sign() + number.Whole(1, grouped) + number.Fraction(decimals, decimals);
}

// Doubles switch to an exponent from 1E+15 upward and below 0.0001, so 0.00001 prints "1E-05". A
// negative Point raises the limit on decimals, so leading zeros cost no significant digits.
std::string Shortest(Decimal number)
{
    constexpr int kSmallestPlainExponent = -4;
    const int exponent = number.Point - 1;
    std::string suffix;
    if (exponent >= number.Precision || exponent < kSmallestPlainExponent)
    {
        suffix = (exponent < 0 ? "E-" : "E+") + ToText(std::abs(exponent), "D2");
        number.Point = 1;
    }
    return number.Sign() + number.Whole(1, false) + number.Fraction(0, number.Precision - number.Point) + suffix;
}

// Text around the run of "0#.," is kept literally, with the sign ahead of it: -5 in "$0" is "-$5".
// In "#,##0.0#" the whole part needs one digit and the fraction one to two, so 1234.5 gives
// "1,234.5".
std::string Picture(Decimal number, std::string_view picture)
{
    const size_t first = picture.find_first_of("0#.");
    if (first == kNotFound)
        return std::string(picture);
    const size_t end = std::min(picture.find_first_not_of("0#.,", first), picture.size());
    const std::string_view body = picture.substr(first, end - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
    const std::string_view padded = whole.substr(std::min(whole.find('0'), whole.size()));

    // The shift must precede Round, so that 0.125 in "0.0%" keeps its decimal and prints "12.5%".
    if (Strings::Contains(picture, "%"))
        number.Point += 2;
    const int maxDecimals = static_cast<int>(fraction.size());
    // Without a '0' in the fraction, rfind returns npos and adding 1 wraps to 0 required decimals.
    const int minDecimals = static_cast<int>(fraction.rfind('0') + 1);
    const int minDigits = static_cast<int>(std::ssize(padded) - std::count(padded.begin(), padded.end(), ','));
    number.Round(maxDecimals);
    return number.Sign() + std::string(picture.substr(0, first)) +
           number.Whole(minDigits, Strings::Contains(whole, ",")) + number.Fraction(minDecimals, maxDecimals) +
           std::string(picture.substr(end));
}

std::string Styled(Decimal number, std::string_view style)
{
    if (style.empty())
        return Shortest(std::move(number));
    // A failed count matters only when something follows the letter: "F" is a style, while "F 0"
    // is a picture.
    const auto count = Strings::TryParse<int>(style.substr(1));
    if (!std::isalpha(static_cast<unsigned char>(style[0])) || (style.size() > 1 && !count))
        return Picture(std::move(number), style);

    switch (std::toupper(style[0]))
    {
    case 'D': number.Round(0); return number.Sign() + number.Whole(std::max(count.value_or(1), 1), false);
    case 'F': return Fixed(std::move(number), count.value_or(kDefaultDecimals), false);
    case 'N': return Fixed(std::move(number), count.value_or(kDefaultDecimals), true);
    case 'P': number.Point += 2; return Fixed(std::move(number), count.value_or(kDefaultDecimals), true) + "%";
    default: throw std::invalid_argument("Unknown number style \"" + std::string(style) + "\"");
    }
}

// Hexadecimal shows the two's complement bits, so -1 in "X" is sixteen F's, exactly filling the
// buffer. Other styles need the magnitude; unsigned subtraction yields it even for the smallest
// int64_t, whose signed negation would overflow.
std::string Integer(uint64_t bits, bool negative, std::string_view style)
{
    if (!style.starts_with('X') && !style.starts_with('x'))
        return Styled(FromInteger(negative ? 0 - bits : bits, negative), style);
    char buffer[16];
    const std::string digits(buffer, std::to_chars(buffer, std::end(buffer), bits, 16).ptr);
    return Strings::PadLeft(style[0] == 'X' ? Strings::ToUpper(digits) : digits,
                            Strings::TryParse<int>(style.substr(1)).value_or(0), '0');
}

std::string Real(double value, int precision, std::string_view style)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    return Styled(FromReal(value, precision), style);
}

struct Printer
{
    std::string_view Style;

    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int64_t value) const { return Integer(static_cast<uint64_t>(value), value < 0, Style); }
    std::string operator()(uint64_t value) const { return Integer(value, false, Style); }
    std::string operator()(float value) const { return Real(value, kFloatDigits, Style); }
    std::string operator()(double value) const { return Real(value, kDoubleDigits, Style); }
    std::string operator()(DateTime value) const { return value.ToString(Style); }
    std::string operator()(TimeSpan value) const { return value.ToString(Style); }
};

// The colon is found first because a style may hold commas: "0:#,##0" has no width, whereas
// "0,-8:F1" has width -8 and pads on the right.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArgument> arguments)
{
    const size_t colon = placeholder.find(':');
    const std::string_view head = placeholder.substr(0, colon);
    const size_t comma = head.find(',');
    const auto index = Strings::TryParse<uint32_t>(head.substr(0, comma));
    const auto width = comma == kNotFound ? 0 : Strings::TryParse<int>(head.substr(comma + 1));
    if (!index || *index >= arguments.size() || !width)
        return std::nullopt;
    const std::string text = arguments[*index].ToString(colon == kNotFound ? "" : placeholder.substr(colon + 1));
    return *width < 0 ? Strings::PadRight(text, -*width) : Strings::PadLeft(text, *width);
}
} // namespace

std::string FormatArgument::ToString(std::string_view style) const
{
    return std::visit(Printer{style}, mValue);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments)
{
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at)
    {
        const char letter = pattern[at];
        const bool brace = letter == '{' || letter == '}';
        // A doubled brace prints once and its twin is skipped, so "{{0}}" yields "{0}". A single
        // '}' outside a placeholder finds no close and throws.
        if (!brace || (at + 1 < pattern.size() && pattern[at + 1] == letter))
        {
            text += letter;
            at += brace ? 1 : 0;
            continue;
        }
        const size_t close = letter == '{' ? pattern.find('}', at) : kNotFound;
        const auto filled = close == kNotFound ? std::nullopt : Fill(pattern.substr(at + 1, close - at - 1), arguments);
        if (!filled)
            throw std::invalid_argument("Cannot fill the pattern \"" + std::string(pattern) + "\"");
        text += *filled;
        at = close;
    }
    return text;
}
