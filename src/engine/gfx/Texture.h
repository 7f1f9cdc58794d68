#pragma once

#include "engine/gfx/Bitmap.h"
#include "engine/runtime/Math.h"

#include <memory>
#include <span>

struct AssetFile;

struct TextureOptions
{
    bool Repeat = false;
    bool Smooth = true;

    bool operator==(const TextureOptions&) const = default;
};

// A picture that can be drawn. It keeps its pixels, premultiplied, and uploads them when first bound, so only Bind
// needs a context. One decoded from a file never changes. It keeps only its file until first bound (or is decoded at
// once, where the file's header does not give its size), is decoded and uploaded then and keeps nothing after, and
// reads its alpha back from the device the first time a hit test asks for it, so that only pictures that take taps by
// their shape hold it; without a context that first hit test decodes the file. A file that fails to decode only then
// is logged and drawn clear.
// v = 0 is the top row. Shaders sample premultiplied colour, and a coverage texture as (c, c, c, c).
class Texture
{
public:
    explicit Texture(const Bitmap& bitmap, TextureOptions options = {});
    explicit Texture(Bitmap&& bitmap, TextureOptions options = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    static constexpr std::string_view kExtensions[] = {".png", ".webp", ".pixels", ".jpg", ".svg"};
    static std::shared_ptr<Texture> Decode(const AssetFile& file);
    // An empty texture of one byte per pixel, for glyphs. Once first bound it keeps no copy of its own, and updates
    // upload at once.
    static std::shared_ptr<Texture> CreateCoverage(int width, int height);
    static const std::shared_ptr<Texture>& White();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Vec2 Size() const { return Vec2(mWidth, mHeight); }
    bool IsCoverage() const { return mChannels == 1; }
    // From 0 to 1; coordinates are clamped, and a render target counts as opaque.
    float AlphaAt(int x, int y);
    // What it holds in memory of its own, besides the device's copy.
    std::size_t HeldBytes() const
    {
        return mPixels.capacity() * sizeof(Pixel) + mBytes.capacity() + mAlpha.capacity() + mFile.size();
    }

    // Replaces an area with tightly packed rows in the texture's own format. Not for a texture from a file.
    void Update(int left, int top, int width, int height, std::span<const std::uint8_t> rows);
    void SetOptions(TextureOptions options);
    const TextureOptions& Options() const { return mOptions; }
    void Bind(int unit = 0);

protected:
    // Without pixels of its own: the graphics device alone holds the contents.
    Texture(int width, int height);

    // Brings the device's copy up to date; it may change what is bound to the active texture unit.
    virtual void Prepare();
    unsigned Handle() const { return mHandle; }

private:
    std::span<std::uint8_t> Bytes();
    void DecodeFile();
    void Allocate();
    void ApplyOptions();
    void UploadChangedRows();
    void ReadAlphaBack();

    int mWidth;
    int mHeight;
    int mChannels = 4;
    TextureOptions mOptions;
    // One or the other, by the number of channels.
    std::vector<Pixel> mPixels;
    std::vector<std::uint8_t> mBytes;
    // Read back from the device for hit tests on a texture from a file.
    std::vector<std::uint8_t> mAlpha;
    bool mIsFromFile = false;
    // The undecoded file, until first bound.
    std::string mFile;
    std::string mSourcePath;
    unsigned mHandle = 0;
    bool mOptionsChanged = true;
    int mFirstChangedRow = 0;
    int mEndChangedRow = 0;
};
