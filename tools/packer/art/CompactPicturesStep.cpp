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
};

// Pictures that are downloaded travel as WebP, about half the size of PNG. Built-in ones stay PNG, which
// decodes faster at start-up, and so do the loose files fetched by address.
void CompactPictures(PackContext& context)
{
    std::vector<Job> jobs;
    for (const auto& [bundle, files] : context.Bundles())
        if (bundle != kBuiltInBundle && bundle != kWebBundle)
            for (const auto& [path, file] : files)
                if (path.ends_with(".png"))
                    jobs.push_back({bundle, path, &file, {}});

    context.InParallel(jobs.size(), [&](size_t index) {
        Job& job = jobs[index];
        const Kind kind = job.File->Origin.File.starts_with(kRenderedFrom) ? Kind::Rendered
                          : job.Path.starts_with(kAtlasFolder)             ? Kind::Interface
                                                                           : Kind::Drawing;
        const std::string_view kindName = kKindNames[static_cast<int>(kind)];
        job.Webp = context.Cached("art", {kWebpEncoding, kindName, job.File->Bytes}, [&] {
            try
            {
                return EncodeWebp(Bitmap::Decode(job.File->Bytes, job.File->Origin.File), kind);
            }
            catch (const std::exception& error)
            {
                throw ContentError(job.File->Origin, error.what());
            }
        });
    });
    for (Job& job : jobs)
        if (job.Webp.size() < job.File->Bytes.size())
        {
            std::string webp = job.Path.substr(0, job.Path.size() - 4) + ".webp";
            context.Rewrite(job.Bundle, job.Path, std::move(webp), std::move(job.Webp));
        }
}

const PackStep kStep("compact pictures", PackPhase::Encode, CompactPictures);
} // namespace
