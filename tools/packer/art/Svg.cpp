#include "tools/packer/art/Svg.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <librsvg/rsvg.h>

namespace
{
[[noreturn]] void Fail(GError* error)
{
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw std::runtime_error(error ? error->message : "cannot be drawn");
}

RsvgRectangle NaturalSize(RsvgHandle* handle)
{
    RsvgRectangle size{};
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &size.width, &size.height))
        return size;

    gboolean hasViewBox = false;
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &size);
    if (!hasViewBox)
        throw std::runtime_error("needs a width and a height, or a viewBox");
    return size;
}

// The font stack under the renderer (its layout, its glyph cache and the font files' library) keeps state that is
// shared between threads and unguarded, so documents that hold text are drawn one at a time. The rest draw in parallel.
bool HoldsText(std::string_view document)
{
    return document.find("<text") != std::string_view::npos;
}

std::mutex gFontsInUse;

Pixel FromPremultipliedArgb(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>(std::min(255u, ((argb >> shift & 0xFF) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
}
} // namespace

Bitmap Svg::Draw(std::string_view document, float density)
{
    std::unique_lock fonts(gFontsInUse, std::defer_lock);
    if (HoldsText(document))
        fonts.lock();
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!handle)
        Fail(error);

    const RsvgRectangle size = NaturalSize(handle.get());
    const RsvgRectangle viewport{0, 0, std::round(size.width * density), std::round(size.height * density)};
    if (!(std::min(viewport.width, viewport.height) >= 1 &&
          std::max(viewport.width, viewport.height) <= Bitmap::kMaxSide))
        throw std::runtime_error("each side must come to between 1 and " + std::to_string(Bitmap::kMaxSide) +
                                 " pixels");

    const int width = static_cast<int>(viewport.width);
    const int height = static_cast<int>(viewport.height);
    std::vector<std::uint32_t> argb(static_cast<size_t>(width * height));
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, width,
                                            height, width * static_cast<int>(sizeof argb[0])),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> painter(cairo_create(surface.get()), cairo_destroy);
    if (!rsvg_handle_render_document(handle.get(), painter.get(), &viewport, &error))
        Fail(error);
    cairo_surface_flush(surface.get());

    Bitmap bitmap(width, height);
    std::ranges::transform(argb, &bitmap.At(0, 0), FromPremultipliedArgb);
    return bitmap;
}
