/*
 * Packs and unpacks whole zlib streams in memory, throwing when zlib reports a failure; `Inflate`
 * is `InflateInto` with a fresh string.
 */
#include "engine/io/Zlib.h"

#include <memory>
#include <stdexcept>

#define ZLIB_CONST
#include <zlib.h>

std::string Zlib::Deflate(std::string_view bytes, int level)
{
    // The bound covers the worst case, so `compress2` does not run out of room; it then sets
    // `size` to the length used.
    uLongf size = compressBound(bytes.size());
    std::string stream(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), level) != Z_OK)
        throw std::runtime_error("Cannot compress");
    stream.resize(size);
    return stream;
}

std::string Zlib::Inflate(std::string_view stream, size_t maxSize)
{
    std::string bytes;
    InflateInto(bytes, stream, maxSize);
    return bytes;
}

void Zlib::InflateInto(std::string& buffer, std::string_view stream, size_t maxSize)
{
    z_stream state{};
    if (inflateInit(&state) != Z_OK)
        throw std::runtime_error("Cannot start to inflate");
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanUp(&state, inflateEnd);
    state.next_in = reinterpret_cast<const Bytef*>(stream.data());
    state.avail_in = static_cast<uInt>(stream.size());

    buffer.clear();
    // A stream that is cut short makes `inflate` report that it can go no further, which is
    // neither status accepted below, so the loop ends by throwing.
    for (int status = Z_OK; status != Z_STREAM_END;)
    {
        char chunk[32 * 1024];
        state.next_out = reinterpret_cast<Bytef*>(chunk);
        state.avail_out = sizeof chunk;
        status = inflate(&state, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw std::runtime_error("The compressed data is damaged");
        // Tested before appending, so the buffer never holds more than `maxSize`.
        if (state.total_out > maxSize)
            throw std::runtime_error("The compressed data holds more than " + std::to_string(maxSize) + " bytes");
        buffer.append(chunk, sizeof chunk - state.avail_out);
    }
}
