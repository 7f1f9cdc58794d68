#pragma once

#include <string>
#include <string_view>

// Base64 with the standard alphabet and padding (RFC 4648).
namespace Base64
{
std::string Encode(std::string_view bytes);
// Skips blanks and line breaks; throws std::invalid_argument for anything else that is malformed.
std::string Decode(std::string_view text);
} // namespace Base64
