#pragma once

#include "engine/runtime/Format.h"

namespace InterfaceUtility
{
// With group separators: "1,234,567".
inline std::string FormatCurrency(int64_t amount)
{
    return ToText(amount, "N0");
}
} // namespace InterfaceUtility
