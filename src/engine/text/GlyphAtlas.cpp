#include "engine/text/GlyphAtlas.h"

#include "engine/gfx/Texture.h"
#include "engine/text/FontFace.h"

#include <cmath>

namespace
{
// A page holds about two thousand glyphs at the sizes screens use; a language or a screen that needs more begins
// another.
constexpr int kPageSide = 1024;
constexpr float kOutlineStepsPerPixel = 4;

// Each quad takes in a clear border, so its edges stay smooth when it is scaled or turned.
constexpr int kBorder = 1;
} // namespace

GlyphAtlas& GlyphAtlas::Instance()
{
    static GlyphAtlas atlas;
    return atlas;
}

AtlasGlyph GlyphAtlas::Get(FontFace& face, std::uint32_t glyph, int pixelSize, float outlinePixels)
{
    const float outlineSteps = std::round(outlinePixels * kOutlineStepsPerPixel);
    const Key key(&face, glyph, pixelSize, static_cast<int>(outlineSteps));
    if (const auto found = mGlyphs.find(key); found != mGlyphs.end())
        return found->second;

    const AtlasGlyph added = Insert(face.Rasterise(glyph, pixelSize, outlineSteps / kOutlineStepsPerPixel));
    mGlyphs.emplace(key, added);
    return added;
}

AtlasGlyph GlyphAtlas::Insert(const GlyphBitmap& bitmap)
{
    const glm::ivec2 cell(bitmap.Width + 2 * kBorder, bitmap.Height + 2 * kBorder);
    if (bitmap.Coverage.empty() || cell.x > kPageSide || cell.y > kPageSide)
        return {};

    if (mCursor.x + cell.x > kPageSide)
        mCursor = {0, mCursor.y + std::exchange(mRowHeight, 0)};
    if (!mPage || mCursor.y + cell.y > kPageSide)
        BeginPage();
    mPage->Update(mCursor.x + kBorder, mCursor.y + kBorder, bitmap.Width, bitmap.Height, bitmap.Coverage);

    const Vec2 bottomLeft(bitmap.Left - kBorder, bitmap.Top - bitmap.Height - kBorder);
    const Rect uv{Vec2(mCursor.x, mCursor.y + cell.y) / mPage->Size(),
                  Vec2(mCursor.x + cell.x, mCursor.y) / mPage->Size()};
    mCursor.x += cell.x;
    mRowHeight = std::max(mRowHeight, cell.y);
    return {mPage, {bottomLeft, bottomLeft + Vec2(cell)}, uv};
}

void GlyphAtlas::BeginPage()
{
    mGlyphs.clear();
    mPage = Texture::CreateCoverage(kPageSide, kPageSide);
    mCursor = {};
    mRowHeight = 0;
}
