#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace DevServer
{
// The id of the seeded friend of that name, who has no account.
std::optional<uint64_t> SeededFriendNamed(std::string_view name);
} // namespace DevServer
