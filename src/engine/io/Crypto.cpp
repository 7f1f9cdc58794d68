/*
 * Hands std::string buffers to OpenSSL for digests, keyed digests, random bytes and AES. The plain
 * digests share one helper and both cipher directions another, so that sizes and failures are
 * handled in one place. Nothing is kept between calls, and encrypted output holds the cipher
 * blocks alone: the caller has to keep the initial vector for decryption.
 */
#include "engine/io/Crypto.h"

#include "engine/runtime/Strings.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace
{
const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Writable(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string Digest(std::string_view bytes, const EVP_MD* kind)
{
    // 16 bytes for MD5, 32 for SHA-256; as the size is known beforehand, EVP_Digest is not asked
    // for it.
    std::string digest(EVP_MD_get_size(kind), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), Writable(digest), nullptr, kind, nullptr))
        throw std::runtime_error("Cannot compute a digest");
    return digest;
}

std::string RunAes(std::string_view input, std::string_view key, std::string_view initialVector, bool encrypt)
{
    // OpenSSL takes both as bare pointers and would read past the end of a shorter text.
    if (key.size() != Crypto::kAesBlockSize || initialVector.size() != Crypto::kAesBlockSize)
        throw std::runtime_error("An AES key and its initial vector are 16 bytes each");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become
    // 32.
    std::string output(input.size() + Crypto::kAesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    // The final call writes right behind the body and, when decrypting, checks the padding, so a
    // wrong key usually shows only there.
    if (!context ||
        !EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(initialVector), encrypt) ||
        !EVP_CipherUpdate(context.get(), Writable(output), &body, Bytes(input), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), Writable(output) + body, &tail))
        throw std::runtime_error(encrypt ? "Cannot encrypt" : "Cannot decrypt: wrong key or damaged data");
    // Drops the unused room: decrypting one block that holds 5 bytes leaves 5.
    output.resize(body + tail);
    return output;
}
} // namespace

std::string Crypto::Md5(std::string_view bytes)
{
    return Digest(bytes, EVP_md5());
}
std::string Crypto::Md5Hex(std::string_view bytes)
{
    return Strings::ToHex(Md5(bytes));
}

std::string Crypto::Sha256(std::string_view bytes)
{
    return Digest(bytes, EVP_sha256());
}

std::string Crypto::HmacSha256(std::string_view key, std::string_view bytes)
{
    std::string digest(EVP_MD_get_size(EVP_sha256()), '\0');
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(bytes), bytes.size(), Writable(digest),
              &size))
        throw std::runtime_error("Cannot compute a keyed digest");
    digest.resize(size);
    return digest;
}

bool Crypto::EqualInConstantTime(std::string_view a, std::string_view b)
{
    // The sizes come first because CRYPTO_memcmp reads a.size() bytes from both sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Crypto::RandomBytes(size_t count)
{
    std::string bytes(count, '\0');
    // Failure may be 0 or -1, so only a comparison with 1 is a valid test.
    if (RAND_bytes(Writable(bytes), static_cast<int>(count)) != 1)
        throw std::runtime_error("The system has no random bytes to give");
    return bytes;
}

std::string Crypto::AesEncrypt(std::string_view plain, std::string_view key, std::string_view initialVector)
{
    return RunAes(plain, key, initialVector, true);
}

std::string Crypto::AesDecrypt(std::string_view cipher, std::string_view key, std::string_view initialVector)
{
    return RunAes(cipher, key, initialVector, false);
}
