#include "engine/gfx/Bitmap.h"
#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"

#include <webp/encode.h>

namespace
{
// Changes whenever `EncodeWebp` writes other bytes for the same picture, so that cached results renew.
constexpr std::string_view kWebpEncoding =
    "lossless WebP, method 6, effort 100, transparent colours free, rendered pictures near-lossless 80";
// Portraits are rendered from the models: their colours may move by a level or two, which nobody sees on a shaded
// figure and which saves a tenth of their bytes. Drawn art keeps every pixel.
constexpr std::string_view kRenderedFrom = "content/models/";
constexpr int kRenderedNearLossless = 80;

std::string EncodeWebp(const Bitmap& bitmap, bool isRendered)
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
    if (isRendered)
        config.near_lossless = kRenderedNearLossless;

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

// Pictures that are downloaded travel as lossless WebP, about a third smaller than PNG. Built-in ones stay PNG, which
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
        const bool isRendered = job.File->Origin.File.starts_with(kRenderedFrom);
        job.Webp = context.Cached("art", {kWebpEncoding, isRendered ? "rendered" : "drawn", job.File->Bytes}, [&] {
            try
            {
                return EncodeWebp(Bitmap::Decode(job.File->Bytes, job.File->Origin.File), isRendered);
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
