#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One pixel, with straight (not premultiplied) alpha.
struct Pixel
{
    std::uint8_t R = 0, G = 0, B = 0, A = 0;

    bool operator==(const Pixel&) const = default;
};

// Multiplies each pixel's colour by its alpha, rounding to the nearest level.
void Premultiply(std::span<std::uint8_t> rgba);

// A picture in memory. Row 0 is the top row.
class Bitmap
{
public:
    static constexpr int kMaxSide = 8192;
    // What Decode gives: straight colours as a Pixel holds them, or premultiplied as textures draw them.
    enum class Alpha
    {
        Straight,
        Premultiplied,
    };

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    // Reads PNG, JPEG, WebP, SVG or packed pixels (see EncodePixels). Throws std::runtime_error, naming `name`, when
    // the bytes are none of them or are damaged.
    static Bitmap Decode(std::string_view bytes, std::string_view name, Alpha alpha = Alpha::Straight);
    // The width and height that a PNG, WebP or packed pixels file's header gives, without decoding it; none for other
    // files and for sizes that Decode would refuse.
    static std::optional<std::pair<int, int>> ReadSize(std::string_view bytes);
    // Draws an SVG document with `scale` pixels to each of its units.
    static Bitmap DecodeSvg(std::string_view document, float scale, std::string_view name);

    // Changes whenever EncodePng writes other bytes for the same picture, so that caches of encoded pictures renew.
    static constexpr std::string_view kPngEncoding = "RGBA, rows filtered by none, sub or up, zlib's default level";
    std::string EncodePng() const;
    // Packed pixels: the premultiplied pixels, their rows unfiltered or each pixel less the one before it, whichever
    // compresses better, as one zstd frame after a header that gives the size. Larger than WebP, but it decodes in a
    // quarter of WebP's time or less and a tenth of PNG's, and textures draw its pixels as they are. Colours under
    // partly transparent pixels keep only what premultiplying leaves of them.
    // Changes whenever EncodePixels writes other bytes for the same picture, so that caches of encoded pictures renew.
    static constexpr std::string_view kPixelsEncoding =
        "packed pixels 1: premultiplied RGBA, unfiltered or by sub, the smaller at zstd's level 3, then level 22 with "
        "long-distance matching";
    std::string EncodePixels() const;
    void SavePng(const std::filesystem::path& path) const;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsEmpty() const { return mPixels.empty(); }
    Pixel& At(int x, int y) { return mPixels[static_cast<std::size_t>(y * mWidth + x)]; }
    const Pixel& At(int x, int y) const { return mPixels[static_cast<std::size_t>(y * mWidth + x)]; }
    const std::vector<Pixel>& Pixels() const { return mPixels; }
    // Leaves this empty.
    std::vector<Pixel> TakePixels() &&;

    // Overwrites the area at (left, top) with `source`; whatever falls outside is dropped.
    void Paste(const Bitmap& source, int left, int top);
    // Lays `source` over the area at (left, top), blending by its alpha.
    void Overlay(const Bitmap& source, int left, int top);
    Bitmap Cropped(int left, int top, int width, int height) const;
    // Averages over the covered area, so it is meant for shrinking.
    Bitmap Resized(int width, int height) const;

private:
    static Bitmap DecodeStraight(std::string_view bytes, std::string_view name);

    int mWidth = 0;
    int mHeight = 0;
    std::vector<Pixel> mPixels;
};
