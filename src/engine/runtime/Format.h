#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/DateTime.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One value handed to Format: a number, bool, text, date, duration or named enum. An absent optional prints nothing.
class FormatArgument
{
public:
    FormatArgument() = default;
    FormatArgument(bool value) : mValue(std::string(value ? "True" : "False")) {}
    FormatArgument(char value) : mValue(std::string(1, value)) {}
    template <std::signed_integral T>
    FormatArgument(T value) : mValue(static_cast<int64_t>(value))
    {
    }
    template <std::unsigned_integral T>
    FormatArgument(T value) : mValue(static_cast<uint64_t>(value))
    {
    }
    FormatArgument(float value) : mValue(value) {}
    FormatArgument(double value) : mValue(value) {}
    FormatArgument(const char* value) : mValue(std::string(value)) {}
    FormatArgument(std::string_view value) : mValue(std::string(value)) {}
    FormatArgument(std::string value) : mValue(std::move(value)) {}
    FormatArgument(DateTime value) : mValue(value) {}
    FormatArgument(TimeSpan value) : mValue(value) {}
    template <NamedEnum E>
    FormatArgument(E value) : mValue(EnumName(value))
    {
    }
    FormatArgument(const void*) = delete;
    template <class T>
    FormatArgument(const std::optional<T>& value)
    {
        if (value)
            *this = FormatArgument(*value);
    }

    std::string ToString(std::string_view style = {}) const;

private:
    std::variant<std::string, int64_t, uint64_t, float, double, DateTime, TimeSpan> mValue;
};

// Format with a list of arguments built at run time.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

// Fills the placeholders "{index[,width][:style]}"; "{{" and "}}" are braces. A negative width aligns left.
// Number styles: D2, F1, N0, P1, X2, and pictures such as "00", "0.0" or "#,##0"; halves round away from zero.
// A float has 7 significant digits and a double 15. Dates and durations take the patterns of their ToString.
// Throws std::invalid_argument for a malformed pattern or a missing argument.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments)
{
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    return FormatList(pattern, list);
}

// One value in one of Format's styles: ToText(1234, "N0") is "1,234".
inline std::string ToText(const FormatArgument& value, std::string_view style = {})
{
    return value.ToString(style);
}
