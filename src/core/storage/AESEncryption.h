#pragma once

#include <string>
#include <string_view>

// Texts encrypted under a key text, as Base64.
namespace AESEncryption
{
std::string Encrypt(std::string_view plainText, std::string_view key);
// Throws when the text is damaged or was encrypted under another key.
std::string Decrypt(std::string_view encryptedText, std::string_view key);
} // namespace AESEncryption
