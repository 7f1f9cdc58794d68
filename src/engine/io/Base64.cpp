/*
 * Both directions push their input into a 32-bit accumulator from the right and take finished
 * groups off the top of the pending bits. Encoding reads the alphabet, decoding its inverse, which
 * is derived from it at compile time so that the two cannot disagree.
 */
#include "engine/io/Base64.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace
{
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The alphabet index of each byte value, or -1 for a byte outside it: 'A' gives 0, '/' gives 63.
constexpr auto kValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (size_t index = 0; index < kAlphabet.size(); ++index)
        values[static_cast<unsigned char>(kAlphabet[index])] = static_cast<int8_t>(index);
    return values;
}();
} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t bits = 0;
    int pending = 0;
    for (const unsigned char byte : bytes)
    {
        // Older bits may run off the top: at most 12 are pending here, 4 left over and 8 new.
        bits = bits << 8 | byte;
        for (pending += 8; pending >= 6; pending -= 6)
            text += kAlphabet[bits >> (pending - 6) & 0x3F];
    }
    // Zeros fill the last letter on the right: "M" (0x4D) gives 19 and 16, so "TQ==".
    if (pending > 0)
        text += kAlphabet[bits << (6 - pending) & 0x3F];
    return text.append((4 - text.size() % 4) % 4, '=');
}

std::string Base64::Decode(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int pending = 0;
    int padding = 0;
    for (const unsigned char letter : text)
    {
        // A letter after a "=" fails this test and ends in the throw below.
        if (kValues[letter] >= 0 && padding == 0)
        {
            bits = bits << 6 | static_cast<uint32_t>(kValues[letter]);
            pending += 6;
            if (pending >= 8)
                bytes += static_cast<char>(bits >> (pending -= 8));
        }
        else if (letter == '=')
            ++padding;
        else if (letter != ' ' && letter != '\t' && letter != '\r' && letter != '\n')
            throw std::invalid_argument("The text is not Base64");
    }
    // Each "=" must answer for two unused bits: "TQ==" brings 12, spends 8 and leaves 4. Missing
    // padding is thus refused.
    if (padding > 2 || pending != padding * 2)
        throw std::invalid_argument("The Base64 text has the wrong length");
    return bytes;
}
