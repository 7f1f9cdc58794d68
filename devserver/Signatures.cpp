/*
 * Checks sign-in proofs and store receipts by computing the HMAC-SHA256 of a rebuilt text and
 * comparing its hex form with the signature given. The first line of each text names its purpose,
 * so a proof of one kind does not pass as the other.
 */
#include "devserver/Signatures.h"

#include "engine/io/Crypto.h"
#include "engine/platform/SigningKey.h"
#include "engine/runtime/Strings.h"

namespace DevServer
{
namespace
{
// An order's id is the store's: a few letters and digits.
constexpr size_t kLongestOrder = 64;

bool IsSignedText(std::string_view text, std::string_view signature)
{
    const std::string expected = Strings::ToHex(Crypto::HmacSha256(SigningKey::Get(), text));
    return Crypto::EqualInConstantTime(expected, signature);
}
} // namespace

bool Signatures::ProvesIdentity(std::string_view platform, std::string_view userId, std::string_view proof)
{
    return !userId.empty() && IsSignedText("identity\n" + std::string(platform) + "\n" + std::string(userId), proof);
}

std::optional<std::string> Signatures::OrderOf(std::string_view receipt, int productId, uint64_t accountId)
{
    const size_t dot = receipt.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot > kLongestOrder)
        return std::nullopt;
    const std::string order(receipt.substr(0, dot));
    // The line breaks keep the numbers apart: product 1 with account 23 signs differently from
    // product 12 with account 3.
    const std::string text = "receipt\n" + order + "\n" + std::to_string(productId) + "\n" + std::to_string(accountId);
    if (!IsSignedText(text, receipt.substr(dot + 1)))
        return std::nullopt;
    return order;
}
} // namespace DevServer
