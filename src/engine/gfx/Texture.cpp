/*
 * Holds pictures as premultiplied pixels and copies them to the graphics device as late as it can.
 * Changes only widen a range of rows or set a flag; Prepare, which Bind runs, then creates the
 * device's texture, applies the options and uploads that range. A picture from a file goes from
 * file bytes to pixels to the device, each stage freeing the one before, and AlphaAt fetches its
 * alpha back when asked. A coverage texture also frees its bytes after the first upload, and from
 * then on Update writes to the device directly.
 */
#include "engine/gfx/Texture.h"

#include "engine/gfx/Gpu.h"
#include "engine/io/Package.h"
#include "engine/runtime/Log.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <stdexcept>

namespace
{

constexpr int kOpaque = 255;
// Reading back a texture's alpha goes by strips of rows, so that a large atlas needs no second whole copy.
constexpr int kRowsReadAtOnce = 64;

// Brings a texture's device copy up to date outside a draw, leaving the active unit's binding as it was.
void PrepareOutsideDraw(const auto& prepare)
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    prepare();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

} // namespace

// Marking every row as changed makes the first Prepare upload the whole picture.
Texture::Texture(const Bitmap& bitmap, TextureOptions options)
    : mWidth(bitmap.Width()), mHeight(bitmap.Height()), mOptions(options), mEndChangedRow(mHeight)
{
    mPixels = bitmap.Pixels();
    Premultiply(Bytes());
}

// The width and height are declared before mPixels and so are read before the pixels are moved out
// of the bitmap.
Texture::Texture(Bitmap&& bitmap, TextureOptions options)
    : mWidth(bitmap.Width()),
      mHeight(bitmap.Height()),
      mOptions(options),
      mPixels(std::move(bitmap).TakePixels()),
      mEndChangedRow(mHeight)
{
    Premultiply(Bytes());
}

Texture::Texture(int width, int height) : mWidth(width), mHeight(height) {}

Texture::~Texture()
{
    // Deleting needs a context, which a texture may outlive, as the static one in White can.
    if (mHandle != 0 && Gpu::HasContext())
        glDeleteTextures(1, &mHandle);
}

std::shared_ptr<Texture> Texture::Decode(const AssetFile& file)
{
    // A screen or template may load pictures that it never shows: one whose header gives its size keeps only its file
    // until a frame first draws it, or a hit test first asks for its alpha.
    if (const auto size = Bitmap::ReadSize(file.Bytes))
    {
        // The constructor is protected, so make_shared could not call it. The range of changed
        // rows stays empty until DecodeFile has pixels to upload.
        std::shared_ptr<Texture> texture(new Texture(size->first, size->second));
        texture->mIsFromFile = true;
        texture->mFile = file.Bytes;
        texture->mSourcePath = file.SourcePath;
        return texture;
    }
    // The decoder is asked for premultiplied pixels, so they must not go through Premultiply
    // again.
    Bitmap bitmap = Bitmap::Decode(file.Bytes, file.SourcePath, Bitmap::Alpha::Premultiplied);
    std::shared_ptr<Texture> texture(new Texture(bitmap.Width(), bitmap.Height()));
    texture->mPixels = std::move(bitmap).TakePixels();
    texture->mEndChangedRow = texture->mHeight;
    texture->mIsFromFile = true;
    // Uploaded at once, so that the decoded pixels of the many pictures that a screen loads in one frame are never all
    // held together.
    if (Gpu::HasContext())
        PrepareOutsideDraw([&] { texture->Prepare(); });
    return texture;
}

std::shared_ptr<Texture> Texture::CreateCoverage(int width, int height)
{
    std::shared_ptr<Texture> texture(new Texture(width, height));
    texture->mChannels = 1;
    // The bytes start at zero, and all rows count as changed, so the first upload also clears the
    // device's storage, whose contents are undefined when allocated.
    texture->mBytes.resize(static_cast<std::size_t>(width * height));
    texture->mEndChangedRow = height;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White()
{
    static const auto sWhite = std::make_shared<Texture>(Bitmap(1, 1, {kOpaque, kOpaque, kOpaque, kOpaque}));
    return sWhite;
}

float Texture::AlphaAt(int x, int y)
{
    // In a texture 4 wide and at least 2 high, (9, 1) is clamped to (3, 1), which is pixel 7.
    const auto pixel = static_cast<std::size_t>(std::clamp(y, 0, mHeight - 1) * mWidth + std::clamp(x, 0, mWidth - 1));
    // Without a device to read it back from, the file is decoded here.
    if (!mFile.empty() && !Gpu::HasContext())
        DecodeFile();
    const std::span<const std::uint8_t> bytes = Bytes();
    // Pixels still held, as after decoding without a context, answer directly. Otherwise the alpha
    // is read back once and kept in mAlpha for later calls.
    if (mIsFromFile && bytes.empty() && mAlpha.empty())
        ReadAlphaBack();
    if (!mAlpha.empty())
        return mAlpha[pixel] / float{kOpaque};
    // Nothing is held here for a render target, nor for a coverage texture once uploaded.
    if (bytes.empty())
        return 1;
    // Alpha is the last byte of a pixel: for pixel 2 that is byte 11 with four channels, and byte
    // 2 with one.
    return bytes[(pixel + 1) * mChannels - 1] / float{kOpaque};
}

void Texture::Update(int left, int top, int width, int height, std::span<const std::uint8_t> rows)
{
    if (mIsFromFile)
        throw std::logic_error("A texture from a file does not change");
    if (width <= 0 || height <= 0)
        return;
    const auto rowSize = static_cast<std::size_t>(width * mChannels);
    const std::span<std::uint8_t> bytes = Bytes();
    // Empty bytes alone do not tell: a render target has none either, and its update is refused
    // below.
    const bool isOnDeviceOnly = bytes.empty() && IsCoverage() && mHandle != 0;
    if ((bytes.empty() && !isOnDeviceOnly) || left < 0 || top < 0 || left + width > mWidth || top + height > mHeight ||
        rows.size() < rowSize * static_cast<std::size_t>(height))
        throw std::out_of_range("The update does not fit the texture");

    if (isOnDeviceOnly)
    {
        if (Gpu::HasContext())
            PrepareOutsideDraw([&] {
                glBindTexture(GL_TEXTURE_2D, mHandle);
                // Rows are tightly packed, while GL by default expects each to start at a multiple
                // of 4 bytes: it would take a coverage row of 5 pixels to be 8 bytes long.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, width, height, GL_RED, GL_UNSIGNED_BYTE, rows.data());
            });
        return;
    }
    for (int row = 0; row < height; ++row)
    {
        const std::span target =
            bytes.subspan(static_cast<std::size_t>(((top + row) * mWidth + left) * mChannels), rowSize);
        std::memcpy(target.data(), rows.data() + static_cast<std::size_t>(row) * rowSize, rowSize);
        // Only the new rows are multiplied, as the rest of the picture already is and would darken
        // if done twice.
        if (!IsCoverage())
            Premultiply(target);
    }
    // The range is a single span: after rows 2 to 5, a change to rows 10 to 12 makes it 2 to 12.
    // An empty range starts afresh at top, since its old start of 0 would otherwise drag in every
    // row above.
    mFirstChangedRow = mFirstChangedRow < mEndChangedRow ? std::min(mFirstChangedRow, top) : top;
    mEndChangedRow = std::max(mEndChangedRow, top + height);
}

void Texture::SetOptions(TextureOptions options)
{
    // Only noted here, so that no context is needed; the next Prepare applies them.
    mOptions = options;
    mOptionsChanged = true;
}

void Texture::Bind(int unit)
{
    // The unit is chosen first because Prepare may bind textures, which would displace the one in
    // whichever unit was active. The bind after it is still needed, as Prepare binds nothing when
    // all is up to date.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    Prepare();
    glBindTexture(GL_TEXTURE_2D, mHandle);
}

void Texture::Prepare()
{
    if (mHandle == 0)
    {
        // Decoding marks all rows as changed, which makes the last step below upload them.
        DecodeFile();
        Allocate();
    }
    if (mOptionsChanged)
        ApplyOptions();
    if (mFirstChangedRow < mEndChangedRow)
        UploadChangedRows();
}

std::span<std::uint8_t> Texture::Bytes()
{
    // The span is empty once the pixels have been freed, and AlphaAt and Update rely on that to
    // tell where the contents are.
    if (IsCoverage())
        return mBytes;
    return {reinterpret_cast<std::uint8_t*>(mPixels.data()), mPixels.size() * sizeof(Pixel)};
}

void Texture::DecodeFile()
{
    if (mFile.empty())
        return;
    try
    {
        Bitmap bitmap = Bitmap::Decode(mFile, mSourcePath, Bitmap::Alpha::Premultiplied);
        // The device's storage and all row offsets go by the header's size, so another size is
        // treated like a damaged file.
        if (bitmap.Width() != mWidth || bitmap.Height() != mHeight)
            throw std::runtime_error(fmt::format("{} is {} x {}, though its header says {} x {}", mSourcePath,
                                                 bitmap.Width(), bitmap.Height(), mWidth, mHeight));
        mPixels = std::move(bitmap).TakePixels();
    }
    catch (const std::exception& error)
    {
        // Drawn clear, so that a damaged picture costs the player no more than itself.
        Log::Error(error.what());
        mPixels.assign(static_cast<std::size_t>(mWidth * mHeight), Pixel{});
    }
    // Swapping with an empty string frees the memory, which clear would keep.
    std::string().swap(mFile);
    mFirstChangedRow = 0;
    mEndChangedRow = mHeight;
}

void Texture::Allocate()
{
    glGenTextures(1, &mHandle);
    glBindTexture(GL_TEXTURE_2D, mHandle);
    // GL refuses storage with a side of zero, hence at least one pixel each way.
    glTexStorage2D(GL_TEXTURE_2D, 1, IsCoverage() ? GL_R8 : GL_RGBA8, std::max(mWidth, 1), std::max(mHeight, 1));
    if (IsCoverage())
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
}

void Texture::ApplyOptions()
{
    const GLint filter = mOptions.Smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = mOptions.Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glBindTexture(GL_TEXTURE_2D, mHandle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    mOptionsChanged = false;
}

void Texture::UploadChangedRows()
{
    const int rowSize = mWidth * mChannels;
    glBindTexture(GL_TEXTURE_2D, mHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With 100 pixels of 4 bytes to a row, changed rows 10 to 12 start at byte 4000 and make two
    // rows.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mFirstChangedRow, mWidth, mEndChangedRow - mFirstChangedRow,
                    IsCoverage() ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, Bytes().data() + mFirstChangedRow * rowSize);
    // An empty range keeps later Prepare calls from reading the pixels freed below. Textures made
    // from a bitmap keep theirs, for Update and AlphaAt.
    mFirstChangedRow = mEndChangedRow = 0;
    if (mIsFromFile)
        std::vector<Pixel>().swap(mPixels);
    // Once uploaded, a coverage texture's updates go straight to the device.
    if (IsCoverage())
        std::vector<std::uint8_t>().swap(mBytes);
}

void Texture::ReadAlphaBack()
{
    if (!Gpu::HasContext())
        return;
    // A hit test may come before the first draw; the picture is then decoded and uploaded now.
    if (mHandle == 0)
        PrepareOutsideDraw([&] { Prepare(); });
    GLint current = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &current);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // GLES cannot read a texture directly, so it is attached to a temporary framebuffer. Only the
    // read binding changes, which leaves the target of drawing alone.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mHandle, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    mAlpha.resize(static_cast<std::size_t>(mWidth * mHeight));
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(mWidth * std::min(mHeight, kRowsReadAtOnce)) *
                                    sizeof(Pixel));
    for (int top = 0; top < mHeight; top += kRowsReadAtOnce)
    {
        // A height of 150 is read as strips of 64, 64 and 22 rows.
        const int rows = std::min(kRowsReadAtOnce, mHeight - top);
        // Row 0 is the first row uploaded, the top one, so nothing has to be flipped.
        glReadPixels(0, top, mWidth, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
        const std::size_t first = static_cast<std::size_t>(top * mWidth);
        for (std::size_t pixel = 0; pixel < static_cast<std::size_t>(rows * mWidth); ++pixel)
            mAlpha[first + pixel] = strip[pixel * sizeof(Pixel) + 3];
    }

    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(current));
    glDeleteFramebuffers(1, &framebuffer);
}
