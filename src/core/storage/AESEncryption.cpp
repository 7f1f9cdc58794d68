#include "core/storage/AESEncryption.h"

#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"

namespace
{
// Cut or padded with zeros. The stored form uses it as the initial vector too.
std::string KeyBlock(std::string_view key)
{
    std::string block(key);
    block.resize(Crypto::kAesBlockSize);
    return block;
}
} // namespace

std::string AESEncryption::Encrypt(std::string_view plainText, std::string_view key)
{
    return Base64::Encode(Crypto::AesEncrypt(plainText, KeyBlock(key), KeyBlock(key)));
}

std::string AESEncryption::Decrypt(std::string_view encryptedText, std::string_view key)
{
    return Crypto::AesDecrypt(Base64::Decode(encryptedText), KeyBlock(key), KeyBlock(key));
}
