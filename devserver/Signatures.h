#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace DevServer
{
// What the platform's services sign for the game server, as a real platform's sign-in token and store receipt are
// checked: with the key that the desktop stand-ins of those services share (`SigningKey`).
namespace Signatures
{
// Whether the proof says that the platform signed this user in.
bool ProvesIdentity(std::string_view platform, std::string_view userId, std::string_view proof);
// The order that the store's receipt names, when the receipt is the store's own for this product and account.
std::optional<std::string> OrderOf(std::string_view receipt, int productId, uint64_t accountId);
} // namespace Signatures
} // namespace DevServer
