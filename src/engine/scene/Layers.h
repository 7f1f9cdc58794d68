#pragma once

#include <cstdint>
#include <string_view>

// Objects lie on one of 32 named layers, which cameras and casts select by mask. A name gets its number on first use.
namespace Layers
{
inline constexpr int kDefault = 0;
inline constexpr uint32_t kAll = ~0u;

int Named(std::string_view name);
// The mask of the blank-separated names.
uint32_t Mask(std::string_view names);
} // namespace Layers
