#pragma once

#include <string>
#include <string_view>

// Digests and ciphers over raw bytes; Strings::ToHex prints them. Failures throw std::runtime_error.
namespace Crypto
{
inline constexpr size_t kAesBlockSize = 16;

std::string Md5(std::string_view bytes);
// The digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
std::string Sha256(std::string_view bytes);
// A keyed SHA-256 digest (HMAC), which only a holder of the key can make.
std::string HmacSha256(std::string_view key, std::string_view bytes);
// Compares in a time that does not depend on where two texts of the same length differ.
bool EqualInConstantTime(std::string_view a, std::string_view b);
// Unpredictable, whatever the game's random source is seeded with.
std::string RandomBytes(size_t count);

// AES-128 in CBC mode with PKCS#7 padding; the key and the initial vector are 16 bytes each.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view initialVector);
std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view initialVector);
} // namespace Crypto
