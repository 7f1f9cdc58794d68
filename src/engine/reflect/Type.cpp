/*
 * Fills untyped values from text, guided by their type descriptor. Type::Parse switches on
 * Category and leaves integers, enums and lists to helpers that write through the descriptor's own
 * Set, Resize and Write. Optionals and lists call Parse again for their content, so the forms
 * nest. Integers of each width travel as int64_t, and IntegerType converts between that and the
 * stored bytes.
 */
#include "engine/reflect/Type.h"

#include "engine/runtime/TypeName.h"

#include <charconv>
#include <cstring>

namespace
{
[[noreturn]] void ThrowNotA(std::string_view text, std::string_view what)
{
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, what));
}

template <class Number>
Number ParseNumber(std::string_view text, std::string_view what)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // The number must use up the whole text, so "12px" and " 12" both fail.
    if (error != std::errc() || end != text.end())
        ThrowNotA(text, what);
    return number;
}

void ParseInteger(const IntegerType& type, void* value, std::string_view text)
{
    constexpr std::string_view kWhat = "a whole number in range";
    // Reading unsigned types as uint64_t admits the upper half of the 64-bit range, kept as a
    // negative bit pattern, and refuses a minus sign.
    const int64_t number =
        type.IsSigned ? ParseNumber<int64_t>(text, kWhat) : static_cast<int64_t>(ParseNumber<uint64_t>(text, kWhat));
    if (!type.Holds(number))
        ThrowNotA(text, kWhat);
    type.Set(value, number);
}

// Templates write `TopLeft` as "top-left".
void ParseEnumName(const EnumType& type, void* value, std::string_view text)
{
    std::string name(text);
    // "top-left" becomes "topleft", which matches `TopLeft` once case is ignored.
    std::erase(name, '-');
    const EnumInfo::Entry* entry = type.Names.FindNameIgnoringCase(name);
    if (!entry)
        ThrowNotA(text, fmt::format("a {}", type.Names.Name));
    type.Set(value, entry->Value);
}

void ParseList(const ListType& type, void* list, std::string_view text)
{
    // Empties a resizable list; a fixed array keeps its size, and elements beyond those in the
    // text keep their old values. An empty text has no pieces and gives an empty list.
    type.Resize(list, 0);
    size_t index = 0;
    for (const auto range : std::views::split(text, ','))
    {
        std::string_view piece(range.begin(), range.end());
        // A piece of blanks only gives npos, which min turns into the piece's length, as
        // remove_prefix must not go past the end.
        piece.remove_prefix(std::min(piece.find_first_not_of(' '), piece.size()));
        // Parsing into a separate element and copying it in also works for std::vector<bool>,
        // whose elements have no address.
        const std::shared_ptr<void> element = type.Element().Make();
        type.Element().Parse(element.get(), piece);
        type.Resize(list, index + 1);
        type.Write(list, index++, element.get());
    }
}

template <class Signed>
int64_t Load(const void* value, bool isSigned)
{
    Signed number;
    std::memcpy(&number, value, sizeof number);
    // Going through the unsigned type stops sign extension: the byte 0xff loads as 255 rather than
    // -1.
    return isSigned ? number : static_cast<int64_t>(static_cast<std::make_unsigned_t<Signed>>(number));
}
} // namespace

std::string Type::Name() const
{
    return Category == Kind::Text ? "string" : TypeName(Id);
}

void Type::Parse(void* value, std::string_view text) const
{
    switch (Category)
    {
    case Kind::Bool:
        if (text != "true" && text != "false")
            ThrowNotA(text, "true or false");
        *static_cast<bool*>(value) = text == "true";
        break;
    case Kind::Integer: ParseInteger(As<IntegerType>(), value, text); break;
    case Kind::Enum: ParseEnumName(As<EnumType>(), value, text); break;
    case Kind::Float: *static_cast<float*>(value) = ParseNumber<float>(text, "a number"); break;
    case Kind::Double: *static_cast<double*>(value) = ParseNumber<double>(text, "a number"); break;
    case Kind::Text: *static_cast<std::string*>(value) = text; break;
    // Emplace runs before the inner Parse, so a text that fails leaves a default content behind.
    case Kind::Optional: As<OptionalType>().Inner().Parse(As<OptionalType>().Emplace(value), text); break;
    case Kind::List: ParseList(As<ListType>(), value, text); break;
    // Leaves of kind Value override Parse and do not come here; maps, records, links and events
    // do.
    default: throw std::invalid_argument(fmt::format("a {} cannot be written as a text", Name()));
    }
}

int64_t IntegerType::Get(const void* value) const
{
    switch (Bytes)
    {
    case 1: return Load<int8_t>(value, IsSigned);
    case 2: return Load<int16_t>(value, IsSigned);
    case 4: return Load<int32_t>(value, IsSigned);
    default: return Load<int64_t>(value, IsSigned);
    }
}

void IntegerType::Set(void* value, int64_t number) const
{
    // Little-endian order puts the low bytes first, so copying the first `Bytes` bytes keeps the
    // low part of the number.
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(value, &number, Bytes);
}

bool IntegerType::Holds(int64_t number) const
{
    // Reads the number's own first bytes as if they were the stored value. For an unsigned byte,
    // 300 comes back as 44 and is refused; for a signed byte, 200 comes back as -56.
    return Get(&number) == number;
}
