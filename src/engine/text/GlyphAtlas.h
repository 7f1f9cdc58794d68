#pragma once

#include "engine/runtime/Math.h"

#include <map>
#include <memory>
#include <tuple>

class FontFace;
class Texture;
struct GlyphBitmap;

// A glyph's picture. It has no page when there is nothing to draw.
struct AtlasGlyph
{
    std::shared_ptr<Texture> Page;
    Rect Pixels; // Relative to the pen, y up.
    Rect Uv;     // `Min` belongs to the bottom left corner.
};

// Keeps glyphs drawn at the pixel sizes they are shown in, packed in rows on one texture. When that is full a new
// one is begun, and the old one lives for as long as some label still draws from it.
class GlyphAtlas
{
public:
    static GlyphAtlas& Instance();

    AtlasGlyph Get(FontFace& face, std::uint32_t glyph, int pixelSize, float outlinePixels);

private:
    using Key = std::tuple<FontFace*, std::uint32_t, int, int>;

    AtlasGlyph Insert(const GlyphBitmap& bitmap);
    void BeginPage();

    std::map<Key, AtlasGlyph> mGlyphs;
    std::shared_ptr<Texture> mPage;
    glm::ivec2 mCursor{};
    int mRowHeight = 0;
};
