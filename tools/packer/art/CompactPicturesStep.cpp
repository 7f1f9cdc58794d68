#include "engine/gfx/Bitmap.h"
#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"

#include <webp/encode.h>

namespace
{
// Changes whenever `EncodeWebp` writes other bytes for the same picture, so that cached results renew.
constexpr std::string_view kWebpEncoding = "lossless WebP, method 6, effort 100, transparent colours free, "
                                           "near-lossless 60 for rendered pictures and 80 for large drawn ones";
// Portraits are rendered from the models, and large drawings (maps, backdrops, banners) are mostly smooth gradients: on
// those a colour may move by a level or two, which nobody sees and which saves a tenth of their bytes. Icons, the
// interface's small pictures and the atlases that gather them keep every pixel.
enum class Kind
{
    Rendered,
    Drawing,
    Interface,
};
constexpr std::string_view kKindNames[] = {"rendered", "drawn", "interface"};
constexpr std::string_view kRenderedFrom = "content/models/";
constexpr std::string_view kAtlasFolder = "atlas/";
constexpr int kRenderedNearLossless = 60;
constexpr int kLargeDrawingNearLossless = 80;
constexpr int kLargeDrawingPixels = 1024 * 1024;
constexpr int kExact = 100;

int NearLosslessLevel(const Bitmap& bitmap, Kind kind)
{
    if (kind == Kind::Rendered)
        return kRenderedNearLossless;
    const bool isLargeDrawing = kind == Kind::Drawing && bitmap.Width() * bitmap.Height() >= kLargeDrawingPixels;
    return isLargeDrawing ? kLargeDrawingNearLossless : kExact;
}

std::string EncodeWebp(const Bitmap& bitmap, Kind kind)
{
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture))
        throw std::runtime_error("the WebP encoder is not the version it was built with");
    config.lossless = 1;
    config.method = 6;
    config.quality = 100;
    // Pictures are premultiplied before they are drawn, so the colour under a transparent pixel never shows.
    config.exact = 0;
    config.near_lossless = NearLosslessLevel(bitmap, kind);

    picture.use_argb = 1;
    picture.width = bitmap.Width();
    picture.height = bitmap.Height();
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;

    const auto* pixels = reinterpret_cast<const uint8_t*>(bitmap.Pixels().data());
    const bool isEncoded = WebPPictureImportRGBA(&picture, pixels, bitmap.Width() * 4) && WebPEncode(&config, &picture);
    std::string bytes(reinterpret_cast<const char*>(writer.mem), writer.size);
    const WebPEncodingError error = picture.error_code;
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    if (!isEncoded)
        throw std::runtime_error("the WebP encoder failed with error " + std::to_string(error));
    return bytes;
}

struct Job
{
    std::string Bundle;
    std::string Path;
    const PackedFile* File;
    std::string Webp;
    std::string Pixels;
};

// Packed pixels decode in a quarter of WebP's time or less, as they need no prediction and no entropy coding of their
// own (the world map takes 29 ms as WebP, 8 as packed pixels, half of which is the system handing over fresh memory),
// but they are larger: by a quarter to a half for drawings, less for rendered portraits. So a downloaded picture
// travels as packed pixels where they are no larger than its WebP, or where it is large (the maps, backdrops, cards and
// illustrations that windows open with, of 5 to 30 ms to decode as WebP) and each byte that they add saves decoding at
// least ten of its pixels. Measured on the content, that takes some ninety pictures and saves some 380 ms of decoding
// over them all, for 1.4 MB more in the first start's download; taking smaller pictures too, or at a lower rate, would
// pass the download's budget for little more.
constexpr double kLargePicturePixels = 400'000;
constexpr double kPixelsPerAddedByte = 10;

std::string Encode(const Job& job, std::string_view bytes, const auto& encode)
{
    try
    {
        return encode(Bitmap::Decode(bytes, job.File->Origin.File));
    }
    catch (const std::exception& error)
    {
        throw ContentError(job.File->Origin, error.what());
    }
}

bool PixelsPay(const Job& job)
{
    if (job.Bundle == kBuiltInBundle)
        return true;
    const std::optional<std::pair<int, int>> size = Bitmap::ReadSize(job.File->Bytes);
    const double pixels = size ? static_cast<double>(size->first) * size->second : 0;
    const double added = static_cast<double>(job.Pixels.size()) - static_cast<double>(job.Webp.size());
    return added <= 0 || (pixels >= kLargePicturePixels && pixels >= added * kPixelsPerAddedByte);
}

// Built-in pictures are decoded while the player waits at start and in nearly every window, and cost no download:
// they travel as packed pixels. Downloaded ones travel as packed pixels or WebP, whichever pays by the rule above. The
// loose files fetched by address stay PNG, which any client reads.
void CompactPictures(PackContext& context)
{
    std::vector<Job> jobs;
    for (const auto& [bundle, files] : context.Bundles())
        if (bundle != kWebBundle)
            for (const auto& [path, file] : files)
                if (path.ends_with(".png"))
                    jobs.push_back({bundle, path, &file, {}, {}});

    context.InParallel(jobs.size(), [&](size_t index) {
        Job& job = jobs[index];
        const auto packPixels = [&](std::string_view bytes) {
            return context.Cached("art", {Bitmap::kPixelsEncoding, bytes}, [&] {
                return Encode(job, bytes, [](const Bitmap& bitmap) { return bitmap.EncodePixels(); });
            });
        };
        if (job.Bundle == kBuiltInBundle)
        {
            job.Pixels = packPixels(job.File->Bytes);
            return;
        }
        const Kind kind = job.File->Origin.File.starts_with(kRenderedFrom) ? Kind::Rendered
                          : job.Path.starts_with(kAtlasFolder)             ? Kind::Interface
                                                                           : Kind::Drawing;
        const std::string_view kindName = kKindNames[static_cast<int>(kind)];
        job.Webp = context.Cached("art", {kWebpEncoding, kindName, job.File->Bytes}, [&] {
            return Encode(job, job.File->Bytes, [&](const Bitmap& bitmap) { return EncodeWebp(bitmap, kind); });
        });
        // The pixels that the WebP gives, where near-lossless coding has smoothed them, so that a picture looks the
        // same either way and its packed pixels are smaller.
        job.Pixels = packPixels(job.Webp);
    });
    for (Job& job : jobs)
    {
        const std::string stem = job.Path.substr(0, job.Path.size() - 4);
        if (PixelsPay(job))
            context.Rewrite(job.Bundle, job.Path, stem + ".pixels", std::move(job.Pixels));
        else if (job.Webp.size() < job.File->Bytes.size())
            context.Rewrite(job.Bundle, job.Path, stem + ".webp", std::move(job.Webp));
    }
}

const PackStep kStep("compact pictures", PackPhase::Encode, CompactPictures);
} // namespace
