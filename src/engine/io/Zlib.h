#pragma once

#include <string>
#include <string_view>

// zlib streams (RFC 1950).
namespace Zlib
{
std::string Deflate(std::string_view bytes);
// Throws std::runtime_error when the stream is damaged or cut short, or holds more than `maxSize` bytes.
std::string Inflate(std::string_view stream, size_t maxSize);
// As Inflate, replacing the contents of a buffer whose capacity is reused.
void InflateInto(std::string& buffer, std::string_view stream, size_t maxSize);
} // namespace Zlib
