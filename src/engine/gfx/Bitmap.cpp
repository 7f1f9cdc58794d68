/*
 * Turns image files into RGBA pixels and back, and crops, scales and layers those pixels. Decoding
 * picks the format by the leading bytes; the name passed along serves error messages only, and
 * unreadable input ends in an exception. Packed pixels are stored with colours already multiplied
 * by alpha while the other formats give straight ones, so the decoding path converts whichever
 * differs from what the caller asked for. Encoding to packed pixels, overlaying and resizing
 * expect straight colours, and a premultiplied bitmap put through them would have its alpha
 * applied twice.
 */
#include "engine/gfx/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <png.h>
#include <stdexcept>
#include <utility>
#include <webp/decode.h>
#include <zlib.h>
#include <zstd.h>

namespace
{

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// Of the five row filters, only these three: the other two make files a few per cent smaller but decoding several times
// slower, and pictures are decoded while the player waits.
enum class RowFilter : std::uint8_t
{
    // These numbers are PNG's own filter types and are written into the file before each row, so
    // they cannot be renumbered.
    None = 0,
    Sub = 1,
    Up = 2
};
// The order matters when costs are equal: the earlier filter wins.
constexpr std::array kFilters{RowFilter::None, RowFilter::Sub, RowFilter::Up};
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr char kBitDepth = 8;
constexpr char kTrueColourWithAlpha = 6;
constexpr unsigned kOpaque = 255;

// Packed pixels: the signature, the row filter, three zero bytes, then the width and height as 32-bit little-endian
// numbers, then one zstd frame of all rows, which gives its decompressed size and a checksum.
constexpr std::string_view kPixelsSignature{"LPIX"};
// 4 bytes of signature, 1 of filter, 3 zeros and two sides of 4 bytes each: 4 + 1 + 3 + 4 + 4 =
// 16.
constexpr std::size_t kPixelsHeaderSize = 16;
// Stored as byte 4 of the file; changing a number would make existing files decode wrongly or not
// at all.
enum class PixelsFilter : std::uint8_t
{
    None = 0,
    // Each pixel's bytes less those of the pixel to its left.
    Sub = 1,
};
// Chooses between the filters quickly; the chosen one is then compressed as hard as zstd can, also matching what
// repeats far apart, as it is once for many decodings. Reading the frame whole costs the same memory and time however
// far its matches reach; on the downloaded pictures this saves nearly a hundredth over level 19.
constexpr int kTrialLevel = 3;
// Also the switch for long-distance matching: Compress turns it on for exactly this level.
constexpr int kPixelsLevel = 22;

// Replaces each byte by its difference from a neighbour, modulo 256: 3 after 250 becomes 9, and a
// decoder gets 250 + 9 = 259, which wraps back to 3. `above` is null for the top row.
std::string FilterRow(RowFilter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t size)
{
    std::string filtered(size, '\0');
    for (std::size_t index = 0; index < size; ++index)
    {
        // Stays zero where there is no neighbour, in the first pixel of a row or in the top row,
        // so those bytes are kept as they are.
        std::uint8_t before = 0;
        if (filter == RowFilter::Sub && index >= sizeof(Pixel))
            before = row[index - sizeof(Pixel)];
        else if (filter == RowFilter::Up && above)
            before = above[index];
        filtered[index] = static_cast<char>(static_cast<std::uint8_t>(row[index] - before));
    }
    return filtered;
}

// PNG wants the most significant byte first: 800, or 0x320, is appended as 00 00 03 20.
void AppendBigEndian(std::string& out, std::uint32_t value)
{
    for (const int shift : {24, 16, 8, 0})
        out += static_cast<char>((value >> shift) & 0xff);
}

void AppendChunk(std::string& png, std::string_view type, std::string_view data)
{
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone, but the checksum covers the type and the data, so its
    // start is marked after the length has been written.
    const std::size_t start = png.size();
    png += type;
    png += data;
    AppendBigEndian(png, static_cast<std::uint32_t>(
                             crc32(0, reinterpret_cast<const Bytef*>(png.data() + start), png.size() - start)));
}

// The stream reads the caller's bytes in place, so they must outlive it. SDL gives null for zero
// bytes, which DecodeStraight relies on to report empty input.
Stream OpenStream(std::string_view bytes)
{
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
}

[[noreturn]] void FailDecoding(std::string_view name, std::string_view reason)
{
    throw std::runtime_error(fmt::format("{} is not a readable image: {}", name, reason));
}

// PNG, WebP and packed pixels pass through here after their header is read and before a bitmap is
// allocated, so a header cannot demand memory for a picture beyond the limit. A side of exactly
// kMaxSide is accepted.
void CheckSize(std::string_view name, std::uint32_t width, std::uint32_t height)
{
    if (width > Bitmap::kMaxSide || height > Bitmap::kMaxSide)
        FailDecoding(name, "it is too large");
    if (width == 0 || height == 0)
        FailDecoding(name, "it has no pixels");
}

// PNG and WebP decode straight into the bitmap's pixels, with no copy between.
Bitmap DecodePng(std::string_view bytes, std::string_view name)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        FailDecoding(name, image.message);
    // CheckSize and the bitmap's allocation can throw between the two halves of the read; this
    // releases libpng's state then. After a finished read there is nothing left to release and the
    // call does nothing.
    const std::unique_ptr<png_image, decltype(&png_image_free)> freed(&image, png_image_free);
    CheckSize(name, image.width, image.height);
    // Makes libpng convert palettes, greys and 16-bit channels to 8-bit RGBA. It must be set
    // before the bitmap is filled, as it decides how many bytes are written per pixel.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, &bitmap.At(0, 0), 0, nullptr))
        FailDecoding(name, image.message);
    return bitmap;
}

Bitmap DecodeWebp(std::string_view bytes, std::string_view name)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    int width = 0;
    int height = 0;
    // Reads just the header, so the size is known and checked before any pixels are decoded.
    if (!WebPGetInfo(data, bytes.size(), &width, &height))
        FailDecoding(name, "its WebP header is damaged");
    CheckSize(name, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    Bitmap bitmap(width, height);
    // Rows lie in the bitmap without gaps, so the stride is the width times the pixel size, and
    // WebP is told the whole buffer's length to keep within it.
    const std::size_t stride = static_cast<std::size_t>(width) * sizeof(Pixel);
    if (!WebPDecodeRGBAInto(data, bytes.size(), reinterpret_cast<std::uint8_t*>(&bitmap.At(0, 0)),
                            stride * static_cast<std::size_t>(height), static_cast<int>(stride)))
        FailDecoding(name, "its WebP data is damaged");
    return bitmap;
}

std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at)
{
    // Goes from the last byte to the first, so 20 03 00 00 gives 0x320, or 800. The caller must
    // make sure that four bytes follow `at`.
    std::uint32_t value = 0;
    for (std::size_t index = 4; index-- > 0;)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + index]);
    return value;
}

// Adds to each pixel the one to its left, four pixels at a time: two shifted additions sum each quad within itself,
// and the last pixel before it is added to all four.
void UndoSub(std::uint8_t* row, std::size_t width)
{
    using Quad = std::uint8_t __attribute__((vector_size(16)));
    static_assert(sizeof(Quad) == 4 * sizeof(Pixel));
    // The last finished pixel. It starts at zero because the first pixel of a row is stored
    // unchanged.
    std::array<std::uint8_t, sizeof(Pixel)> left{};
    std::size_t x = 0;
    for (; x + 4 <= width; x += 4)
    {
        std::uint8_t* const at = row + x * sizeof(Pixel);
        Quad quad;
        // Copied in and out, as a row need not start at an address aligned for a vector.
        std::memcpy(&quad, at, sizeof(quad));
        // Indices from 16 up pick zeros from the second vector. Pixels a, b, c, d become a, a+b,
        // b+c, c+d, each byte wrapping at 256 as the subtraction did.
        quad += __builtin_shufflevector(quad, Quad{}, 16, 16, 16, 16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
        // Shifted by two pixels this time, which completes the sums: a, a+b, a+b+c, a+b+c+d.
        quad += __builtin_shufflevector(quad, Quad{}, 16, 16, 16, 16, 16, 16, 16, 16, 0, 1, 2, 3, 4, 5, 6, 7);
        const Quad before{left[0], left[1], left[2], left[3], left[0], left[1], left[2], left[3],
                          left[0], left[1], left[2], left[3], left[0], left[1], left[2], left[3]};
        quad += before;
        std::memcpy(at, &quad, sizeof(quad));
        // The fourth pixel now holds the full sum up to here, which the next four need.
        std::memcpy(left.data(), at + 3 * sizeof(Pixel), sizeof(Pixel));
    }
    // The up to three pixels left over: a row of 10 takes two rounds of four above and two single
    // steps here.
    for (; x < width; ++x)
    {
        std::uint8_t* const at = row + x * sizeof(Pixel);
        for (std::size_t channel = 0; channel < sizeof(Pixel); ++channel)
            at[channel] = left[channel] = static_cast<std::uint8_t>(at[channel] + left[channel]);
    }
}

// Expects the signature to have been checked, as Decode does. Every header field is tested before
// it is used, and the alpha conversion comes last, since the differences were taken between
// premultiplied bytes.
Bitmap DecodePixels(std::string_view bytes, std::string_view name, Bitmap::Alpha alpha)
{
    if (bytes.size() < kPixelsHeaderSize)
        FailDecoding(name, "its header is cut short");
    const auto filter = static_cast<PixelsFilter>(bytes[4]);
    // An unknown filter or a nonzero byte in the reserved three is refused rather than decoded
    // into wrong colours.
    if ((filter != PixelsFilter::None && filter != PixelsFilter::Sub) ||
        bytes.substr(5, 3) != std::string_view("\0\0\0", 3))
        FailDecoding(name, "its pixels are packed in a way that this version does not know");
    const std::uint32_t width = ReadLittleEndian(bytes, 8);
    const std::uint32_t height = ReadLittleEndian(bytes, 12);
    CheckSize(name, width, height);

    // The frame must hold exactly the pixels that the header promises, before any memory is taken for them.
    const std::string_view frame = bytes.substr(kPixelsHeaderSize);
    const std::size_t size = std::size_t{width} * height * sizeof(Pixel);
    // When the frame is invalid or does not state its size, zstd returns special values near the
    // top of the 64-bit range, which cannot equal `size`, so those cases end here too.
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != size)
        FailDecoding(name, "its pixels do not match the size in its header");
    // An error code from zstd differs from the frame's length as well, so one comparison catches
    // both damage and trailing bytes.
    if (ZSTD_findFrameCompressedSize(frame.data(), frame.size()) != frame.size())
        FailDecoding(name, "its pixels are cut short or followed by other bytes");

    Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    auto* pixels = reinterpret_cast<std::uint8_t*>(&bitmap.At(0, 0));
    // Also verifies the checksum that Compress asked for.
    const std::size_t written = ZSTD_decompress(pixels, size, frame.data(), frame.size());
    if (ZSTD_isError(written) || written != size)
        FailDecoding(name, "its pixels are damaged");
    // Rows are undone one by one because each begins with an unsubtracted pixel.
    if (filter == PixelsFilter::Sub)
        for (std::size_t y = 0; y < height; ++y)
            UndoSub(pixels + y * width * sizeof(Pixel), width);
    // Divides the alpha out again, rounding to the nearest: 64 at alpha 128 gives (64 * 255 + 64)
    // / 128 = 128. The minimum catches a channel larger than its alpha, which would not fit a
    // byte, and alpha 0 is handled apart to avoid dividing by it.
    if (alpha == Bitmap::Alpha::Straight)
        for (Pixel& pixel : std::span(&bitmap.At(0, 0), std::size_t{width} * height))
            if (pixel.A != kOpaque)
                for (std::uint8_t* channel : {&pixel.R, &pixel.G, &pixel.B})
                    *channel = pixel.A == 0 ? 0
                                            : static_cast<std::uint8_t>(std::min<unsigned>(
                                                  kOpaque, (*channel * kOpaque + pixel.A / 2U) / pixel.A));
    return bitmap;
}

// Makes one frame with a checksum. Used both for quick trials, where only the size of the result
// counts, and for the final data.
std::string Compress(std::string_view rows, int level)
{
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    // Room for the worst case, so incompressible rows still fit; the surplus is cut off once the
    // size is known.
    std::string packed(ZSTD_compressBound(rows.size()), '\0');
    if (!context || ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, level)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_enableLongDistanceMatching, level == kPixelsLevel)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1)))
        throw std::runtime_error("Cannot set up zstd");
    // Passing all rows in one call lets zstd record their size in the frame, without which
    // DecodePixels would refuse it.
    const std::size_t size = ZSTD_compress2(context.get(), packed.data(), packed.size(), rows.data(), rows.size());
    if (ZSTD_isError(size))
        throw std::runtime_error(fmt::format("Cannot compress an image: {}", ZSTD_getErrorName(size)));
    packed.resize(size);
    return packed;
}

// A large picture is briefly held twice, as the decoder's surface and as the bitmap, and never more.
Bitmap TakeSurface(SDL_Surface* loaded, std::string_view name)
{
    // Takes ownership at once, so each way out frees the surface. Null means that the loader
    // failed, and SDL still holds the reason.
    Surface rgba(loaded, SDL_FreeSurface);
    if (!rgba)
        FailDecoding(name, SDL_GetError());
    CheckSize(name, static_cast<std::uint32_t>(rgba->w), static_cast<std::uint32_t>(rgba->h));
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32)
    {
        // Moved into this block so that the unconverted surface is freed at its end, before the
        // bitmap is allocated.
        const Surface original = std::move(rgba);
        rgba.reset(SDL_ConvertSurfaceFormat(original.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba)
            FailDecoding(name, SDL_GetError());
    }

    Bitmap bitmap(rgba->w, rgba->h);
    // Copied row by row, as a surface's pitch may be larger than the bytes of its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&bitmap.At(0, y), static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * sizeof(Pixel));
    return bitmap;
}

// Sums pixels by weight; colours count by their alpha, so that transparent ones do not darken edges.
class PixelMix
{
public:
    // An opaque red pixel and a transparent one at weight 0.5 each add up to alpha 127.5 and a red
    // of 255 * 127.5. Result divides these to a red of 255 at alpha 128, so the colour stays pure
    // and only its alpha is halved.
    void Add(Pixel pixel, float weight)
    {
        const float alpha = pixel.A * weight;
        mRed += pixel.R * alpha;
        mGreen += pixel.G * alpha;
        mBlue += pixel.B * alpha;
        mAlpha += alpha;
    }

    Pixel Result() const
    {
        // With no alpha at all there is no colour to recover, and the divisions below would be by
        // zero.
        if (mAlpha <= 0)
            return {};
        // Alpha is not divided by the sum of the weights, so the caller must choose weights that
        // give the alpha it wants.
        return {ToByte(mRed / mAlpha), ToByte(mGreen / mAlpha), ToByte(mBlue / mAlpha), ToByte(mAlpha)};
    }

private:
    // The added half rounds to the nearest; the minimum keeps 255.5 from going beyond a byte.
    static std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::min(value + 0.5f, 255.f)); }

    float mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 0;
};

// Calls `combine` for each pair of pixels where the two bitmaps overlap, clipping at every edge. A
// source 10 wide at left -3 on a target 5 wide uses its columns 3 to 7, which land on 0 to 4.
// Without an overlap the loops do not run.
template <class Combine>
void Place(Bitmap& target, const Bitmap& source, int left, int top, Combine combine)
{
    const int endX = std::min(source.Width(), target.Width() - left);
    const int endY = std::min(source.Height(), target.Height() - top);
    for (int y = std::max(0, -top); y < endY; ++y)
        for (int x = std::max(0, -left); x < endX; ++x)
            combine(target.At(left + x, top + y), source.At(x, y));
}

// How much of pixel `index` lies between `from` and `to`, as a share of that span.
float Share(int index, float from, float to)
{
    // For the span from 2.5 to 5, pixel 2 counts (3 - 2.5) / 2.5 = 0.2 and pixels 3 and 4 count
    // 0.4 each, together 1.
    const auto start = static_cast<float>(index);
    return (std::min(start + 1, to) - std::max(start, from)) / (to - from);
}

} // namespace

// Works in place on whole RGBA pixels, four bytes each, and leaves alpha itself alone. Rounds to
// the nearest: 128 at alpha 128 becomes (16384 + 127) / 255 = 64. Running it twice on the same
// pixels would darken them.
void Premultiply(std::span<std::uint8_t> rgba)
{
    std::uint8_t* const end = rgba.data() + rgba.size();
    for (std::uint8_t* pixel = rgba.data(); pixel < end; pixel += sizeof(Pixel))
        if (pixel[3] != kOpaque)
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * pixel[3] + kOpaque / 2) / kOpaque);
}

// Zero sides are allowed and give an empty bitmap; it is the decoders and encoders that refuse
// pictures without pixels.
Bitmap::Bitmap(int width, int height, Pixel fill) : mWidth(width), mHeight(height)
{
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument(fmt::format("A bitmap cannot be {} x {}", width, height));
    mPixels.assign(static_cast<std::size_t>(width * height), fill);
}

// Callable only on a bitmap being given up. The sides are zeroed along with the pixels, so that
// what is left behind is a consistent empty bitmap.
std::vector<Pixel> Bitmap::TakePixels() &&
{
    mWidth = mHeight = 0;
    return std::exchange(mPixels, {});
}

Bitmap Bitmap::Decode(std::string_view bytes, std::string_view name, Alpha alpha)
{
    // Packed pixels are already premultiplied, so DecodePixels gets the wish for alpha itself and
    // the step below must not touch them.
    if (bytes.starts_with(kPixelsSignature))
        return DecodePixels(bytes, name, alpha);
    Bitmap bitmap = DecodeStraight(bytes, name);
    if (alpha == Alpha::Premultiplied)
        Premultiply({reinterpret_cast<std::uint8_t*>(bitmap.mPixels.data()), bitmap.mPixels.size() * sizeof(Pixel)});
    return bitmap;
}

Bitmap Bitmap::DecodeStraight(std::string_view bytes, std::string_view name)
{
    const Stream stream = OpenStream(bytes);
    if (!stream)
        FailDecoding(name, "it is empty");
    if (bytes.starts_with(kPngSignature))
        return DecodePng(bytes, name);
    // RIFF, a 4-byte length and WEBP make 12 bytes. The size test goes first, since `substr`
    // throws when it starts beyond the end.
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP")
        return DecodeWebp(bytes, name);
    // SDL_image's format tests put the stream back where it was, so the same stream can serve the
    // next test and then the loader.
    if (IMG_isJPG(stream.get()))
        return TakeSurface(IMG_LoadJPG_RW(stream.get()), name);
    if (IMG_isSVG(stream.get()))
        return TakeSurface(IMG_LoadSVG_RW(stream.get()), name);
    FailDecoding(name, "it is not PNG, JPEG, WebP, SVG or packed pixels");
}

// Learns a picture's size from its header without decoding it. JPEG, SVG, unknown formats and
// headers that are too short give nothing instead of an exception. Each branch tests the length
// first, because `byte` does not check its index.
std::optional<std::pair<int, int>> Bitmap::ReadSize(std::string_view bytes)
{
    const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at])); };
    const auto littleEndian = [&](std::size_t at, int count) {
        std::uint32_t value = 0;
        for (int index = count - 1; index >= 0; --index)
            value = value << 8 | byte(at + static_cast<std::size_t>(index));
        return value;
    };
    const auto bigEndian = [&](std::size_t at) {
        return static_cast<int>(byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3));
    };
    const auto has = [&](std::size_t at, std::string_view text) { return bytes.substr(at, text.size()) == text; };

    std::optional<std::pair<int, int>> size;
    // Signature 8, chunk length 4, type 4, width 4 and height 4 bytes: 24.
    constexpr std::size_t kPngHeaderEnd = 24;
    constexpr std::size_t kWebPHeaderEnd = 30;
    if (bytes.size() >= kPixelsHeaderSize && has(0, kPixelsSignature))
        size.emplace(static_cast<int>(littleEndian(8, 4)), static_cast<int>(littleEndian(12, 4)));
    else if (bytes.size() >= kPngHeaderEnd && has(0, kPngSignature) && has(12, "IHDR"))
        size.emplace(bigEndian(16), bigEndian(20));
    else if (bytes.size() >= kWebPHeaderEnd && has(0, "RIFF") && has(8, "WEBP"))
    {
        constexpr std::uint32_t kFourteenBits = 0x3fff;
        // The lossless kind packs both sides, less one, into 14 bits each, so a stored 799 means
        // 800.
        if (has(12, "VP8L") && byte(20) == 0x2f)
        {
            const std::uint32_t bits = littleEndian(21, 4);
            // The extended kind, further down, also stores sides less one, in 3 bytes each, while
            // the plain lossy kind stores them as they are, with two scaling bits on top that the
            // mask removes.
            size.emplace(static_cast<int>((bits & kFourteenBits) + 1),
                         static_cast<int>((bits >> 14 & kFourteenBits) + 1));
        }
        else if (has(12, "VP8X"))
            size.emplace(static_cast<int>(littleEndian(24, 3) + 1), static_cast<int>(littleEndian(27, 3) + 1));
        else if (has(12, "VP8 ") && has(23, "\x9d\x01\x2a"))
            size.emplace(static_cast<int>(littleEndian(26, 2) & kFourteenBits),
                         static_cast<int>(littleEndian(28, 2) & kFourteenBits));
    }
    // Holds to the same limits as decoding. A PNG side of 2^31 or more has turned negative in the
    // conversion to int and is dropped here as well.
    if (size && (size->first <= 0 || size->second <= 0 || size->first > kMaxSide || size->second > kMaxSide))
        return std::nullopt;
    return size;
}

Bitmap Bitmap::DecodeSvg(std::string_view document, float scale, std::string_view name)
{
    // Decoded once at its natural size to learn the width that `scale` applies to: 24 at 1.5
    // becomes 36. If rounding leads back to the same width, this picture is the answer.
    Bitmap natural = Decode(document, name);
    const auto width = static_cast<int>(std::lround(static_cast<float>(natural.Width()) * scale));
    if (width == natural.Width())
        return natural;
    // Draws the document anew at the wanted width instead of stretching pixels, which keeps edges
    // sharp. Height 0 tells SDL_image to keep the proportions.
    return TakeSurface(IMG_LoadSizedSVG_RW(OpenStream(document).get(), width, 0), name);
}

// Filters each row in the way that promises to compress best, compresses all rows as one stream
// and wraps it in the three chunks that a PNG needs.
std::string Bitmap::EncodePng() const
{
    if (IsEmpty())
        throw std::runtime_error("Cannot encode an image without pixels");
    const auto stride = static_cast<std::size_t>(mWidth) * sizeof(Pixel);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(mPixels.data());
    std::string rows;
    rows.reserve((stride + 1) * static_cast<std::size_t>(mHeight));
    std::array<std::string, kFilters.size()> candidates;
    for (int y = 0; y < mHeight; ++y)
    {
        const std::uint8_t* row = bytes + stride * static_cast<std::size_t>(y);
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        // Estimates how well a row will compress by adding up its bytes as signed distances from
        // zero: 255 stands for -1 and costs 1. Small differences in either direction are thus
        // cheap.
        const auto cost = [](const std::string& filtered) {
            std::size_t sum = 0;
            for (const char byte : filtered)
                sum += static_cast<std::size_t>(std::abs(static_cast<int>(static_cast<std::int8_t>(byte))));
            return sum;
        };
        std::size_t best = 0;
        for (std::size_t filter = 0; filter < kFilters.size(); ++filter)
        {
            // Filter 0 is filled in and compared with itself first, so `best` refers to a finished
            // candidate from the start.
            candidates[filter] = FilterRow(kFilters[filter], row, above, stride);
            if (cost(candidates[filter]) < cost(candidates[best]))
                best = filter;
        }
        // A decoder needs the filter's number ahead of each row; this is the extra byte per row in
        // the reservation above.
        rows += static_cast<char>(kFilters[best]);
        rows += candidates[best];
    }

    // Goes in as the room available and comes back as the bytes used, to which the buffer is then
    // cut.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                 static_cast<uLong>(rows.size())) != Z_OK)
        throw std::runtime_error("Cannot compress an image");
    packed.resize(packedSize);

    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(mWidth));
    AppendBigEndian(header, static_cast<std::uint32_t>(mHeight));
    // After depth and colour type come compression, filter method and interlacing, all 0. The
    // braces make a string of these five characters, zeros included.
    header += std::string{kBitDepth, kTrueColourWithAlpha, 0, 0, 0};
    std::string png(kPngSignature);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", "");
    return png;
}

std::string Bitmap::EncodePixels() const
{
    if (IsEmpty())
        throw std::runtime_error("Cannot encode an image without pixels");
    // A copy, as premultiplying works in place and the bitmap must stay unchanged.
    std::string rows(reinterpret_cast<const char*>(mPixels.data()), mPixels.size() * sizeof(Pixel));
    auto* const bytes = reinterpret_cast<std::uint8_t*>(rows.data());
    Premultiply({bytes, rows.size()});
    std::string subtracted = rows;
    const auto stride = static_cast<std::size_t>(mWidth) * sizeof(Pixel);
    // Differences are taken from the untouched `rows`, not from bytes already subtracted. The
    // first pixel of each row is skipped, which is what lets UndoSub start every row from zero.
    for (std::size_t at = rows.size(); at-- > 0;)
        if (at % stride >= sizeof(Pixel))
            subtracted[at] = static_cast<char>(static_cast<std::uint8_t>(bytes[at] - bytes[at - sizeof(Pixel)]));
    // On a tie the rows stay unfiltered, which spares the decoder the work of undoing.
    const bool isSubSmaller = Compress(subtracted, kTrialLevel).size() < Compress(rows, kTrialLevel).size();

    std::string packed(kPixelsSignature);
    packed += static_cast<char>(isSubSmaller ? PixelsFilter::Sub : PixelsFilter::None);
    packed += std::string(3, '\0');
    // Least significant byte first, as ReadLittleEndian and ReadSize expect.
    for (const int side : {mWidth, mHeight})
        for (const int shift : {0, 8, 16, 24})
            packed += static_cast<char>((static_cast<std::uint32_t>(side) >> shift) & 0xff);
    packed += Compress(isSubSmaller ? subtracted : rows, kPixelsLevel);
    return packed;
}

void Bitmap::SavePng(const std::filesystem::path& path) const
{
    std::ofstream file(path, std::ios::binary);
    // Flushing within the test brings out write errors that would otherwise pass unnoticed when
    // the file closes.
    if (!(file << EncodePng()).flush())
        throw std::runtime_error(fmt::format("Cannot write {}", path.string()));
}

void Bitmap::Paste(const Bitmap& source, int left, int top)
{
    // Overwrites alpha along with colour, so transparent source pixels clear what was there.
    Place(*this, source, left, top, [](Pixel& under, Pixel over) { under = over; });
}

void Bitmap::Overlay(const Bitmap& source, int left, int top)
{
    Place(*this, source, left, top, [](Pixel& under, Pixel over) {
        PixelMix mix;
        mix.Add(over, 1);
        // The lower pixel shows through by what the upper one leaves open: alpha 128 over an
        // opaque pixel gives 128 + 255 * 127 / 255 = 255, still opaque.
        mix.Add(under, 1 - over.A / 255.f);
        under = mix.Result();
    });
}

Bitmap Bitmap::Cropped(int left, int top, int width, int height) const
{
    Bitmap area(width, height);
    // Negative offsets bring the wanted corner to 0, 0: with left 10, source column 10 lands on
    // column 0. Parts of the area outside the source keep the new bitmap's fill.
    area.Paste(*this, -left, -top);
    return area;
}

// Averages the source area under each new pixel, weighing partly covered pixels by their share.
// When enlarging, a new pixel may lie wholly within one source pixel and simply repeats it, so
// nothing is smoothed.
Bitmap Bitmap::Resized(int width, int height) const
{
    Bitmap resized(width, height);
    const float stepX = static_cast<float>(mWidth) / static_cast<float>(width);
    const float stepY = static_cast<float>(mHeight) / static_cast<float>(height);
    for (int y = 0; y < height; ++y)
    {
        const float top = static_cast<float>(y) * stepY;
        // Rounded up to include a partly covered last row; the minimum keeps a float error at the
        // far edge from reading past the bitmap.
        const int endRow = std::min(mHeight, static_cast<int>(std::ceil(top + stepY)));
        for (int x = 0; x < width; ++x)
        {
            const float left = static_cast<float>(x) * stepX;
            const int endColumn = std::min(mWidth, static_cast<int>(std::ceil(left + stepX)));
            PixelMix mix;
            // The shares across and down each add up to about 1, so their products do too, which
            // PixelMix needs for the right alpha.
            for (int row = static_cast<int>(top); row < endRow; ++row)
                for (int column = static_cast<int>(left); column < endColumn; ++column)
                    mix.Add(At(column, row), Share(column, left, left + stepX) * Share(row, top, top + stepY));
            resized.At(x, y) = mix.Result();
        }
    }
    return resized;
}
