#pragma once

#include <string>
#include <string_view>

// zlib streams (RFC 1950).
namespace Zlib
{
// The levels are zlib's: 1 is the quickest, 9 the smallest, and 6 the default balance of the two.
constexpr int kQuickest = 1;
constexpr int kDefaultLevel = 6;
std::string Deflate(std::string_view bytes, int level = kDefaultLevel);
// Throws std::runtime_error when the stream is damaged or cut short, or holds more than `maxSize` bytes.
std::string Inflate(std::string_view stream, size_t maxSize);
// As Inflate, replacing the contents of a buffer whose capacity is reused.
void InflateInto(std::string& buffer, std::string_view stream, size_t maxSize);
} // namespace Zlib
