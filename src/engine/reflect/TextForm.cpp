/*
 * Turns short texts into vectors, rotations, rectangles, colours and dates, and throws
 * std::invalid_argument when a text does not fit. The vector, rotation and rectangle forms split
 * their text with ParseNumbers and check the count in ParseVector. Colours go through FindColor,
 * which tries hex digits, then the built-in names, then the lookup that SetNames has stored in the
 * static behind ColorNames.
 */
#include "engine/reflect/TextForm.h"

#include "engine/runtime/DateTime.h"
#include "engine/runtime/TypeName.h"

#include <charconv>

namespace
{
std::function<std::optional<Color>(std::string_view)>& ColorNames()
{
    // Built on the first call, so SetNames may run during static initialisation. It starts empty,
    // and calling an empty std::function throws, so FindColor tests it first.
    static std::function<std::optional<Color>(std::string_view)> lookup;
    return lookup;
}

template <class Vector>
Vector ParseVector(std::string_view text)
{
    const std::vector<float> numbers = ParseNumbers(text);
    // One number fills each coordinate: "2" as a Vec3 is (2, 2, 2). An empty text has no numbers
    // and fails the count below.
    if (numbers.size() == 1)
        return Vector(numbers[0]);
    if (std::cmp_not_equal(numbers.size(), Vector::length()))
        throw std::invalid_argument(fmt::format("\"{}\" is not {} numbers", text, Vector::length()));
    Vector vector;
    std::ranges::copy(numbers, &vector[0]);
    return vector;
}

std::optional<Color> ParseHexColor(std::string_view digits)
{
    uint32_t bits = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), bits, 16);
    // The length check refuses short forms such as "#fff", which are valid hex numbers.
    if (error != std::errc() || end != digits.end() || (digits.size() != 6 && digits.size() != 8))
        return std::nullopt;
    // "ff8000" is read as 0xff8000 and becomes 0xff8000ff, an opaque colour with red in the top
    // byte.
    if (digits.size() == 6)
        bits = bits << 8 | 0xff;
    return Color::FromBytes(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff);
}

std::optional<Color> FindColor(std::string_view text)
{
    if (text.starts_with('#'))
        return ParseHexColor(text.substr(1));
    if (text == "white")
        return Color::White();
    if (text == "black")
        return Color::Black();
    if (text == "clear")
        return Color::Clear();
    return ColorNames() ? ColorNames()(text) : std::nullopt;
}
} // namespace

DateTime TextForm<DateTime>::Parse(std::string_view text)
{
    return DateTime::Parse(text);
}

std::vector<float> ParseNumbers(std::string_view text)
{
    std::vector<float> numbers;
    for (const char* next = text.begin(); next != text.end();)
    {
        if (*next == ' ')
        {
            ++next;
            continue;
        }
        const auto [end, error] = std::from_chars(next, text.end(), numbers.emplace_back());
        // A number must end at a blank or at the end; otherwise "1-2" would pass as 1 and -2.
        if (error != std::errc() || (end != text.end() && *end != ' '))
            throw std::invalid_argument(fmt::format("\"{}\" is not made of numbers", text));
        next = end;
    }
    return numbers;
}

Vec2 TextForm<Vec2>::Parse(std::string_view text)
{
    return ParseVector<Vec2>(text);
}

Vec3 TextForm<Vec3>::Parse(std::string_view text)
{
    return ParseVector<Vec3>(text);
}

Vec4 TextForm<Vec4>::Parse(std::string_view text)
{
    return ParseVector<Vec4>(text);
}

Quat TextForm<Quat>::Parse(std::string_view text)
{
    const std::vector<float> numbers = ParseNumbers(text);
    // A lone "90" must not reach ParseVector, which would turn it about all three axes.
    return Math::FromEuler(numbers.size() == 1 ? Vec3(0, 0, numbers[0]) : ParseVector<Vec3>(text));
}

Rect TextForm<Rect>::Parse(std::string_view text)
{
    const Vec4 numbers = ParseVector<Vec4>(text);
    // The size becomes a second corner: "10 20 30 40" gives (10, 20) and (40, 60).
    return {{numbers.x, numbers.y}, {numbers.x + numbers.z, numbers.y + numbers.w}};
}

Color TextForm<Color>::Parse(std::string_view text)
{
    const size_t slash = text.find('/');
    // Without a slash the position is npos, and substr then takes the whole text.
    const std::optional<Color> color = FindColor(text.substr(0, slash));
    if (!color)
        throw std::invalid_argument(fmt::format("\"{}\" is not a colour", text));
    return slash == text.npos ? *color : color->WithAlpha(ParseVector<glm::vec1>(text.substr(slash + 1)).x);
}

void TextForm<Color>::SetNames(std::function<std::optional<Color>(std::string_view)> lookup)
{
    ColorNames() = std::move(lookup);
}

void ThrowMissingAsset(const std::type_info& type, std::string_view name)
{
    throw std::invalid_argument(fmt::format("there is no {} named \"{}\"", TypeName(type), name));
}
