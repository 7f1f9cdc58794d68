/*
 * Turns one emoji or one named icon into a bitmap, using the font file that fontconfig lists for a
 * family name. For an emoji, HarfBuzz shapes the text into a single glyph, whose embedded PNG is
 * decoded and scaled. For a symbol, FreeType renders the outline, and its coverage becomes the
 * alpha of white pixels. Calls share just the two font paths, each looked up on first use.
 */
#include "tools/packer/art/Glyphs.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>

namespace
{
// The lambda's type is the deleter, so an owner is no larger than a raw pointer, and a null
// pointer is not released.
template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

// Takes the first listed file that ends in .ttf; a family installed solely in another format
// counts as not installed.
std::string FindFontFile(const char* family)
{
    const Owned<FcPattern, FcPatternDestroy> pattern(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr));
    const Owned<FcObjectSet, FcObjectSetDestroy> wanted(FcObjectSetBuild(FC_FILE, nullptr));
    const Owned<FcFontSet, FcFontSetDestroy> fonts(FcFontList(nullptr, pattern.get(), wanted.get()));
    for (int index = 0; fonts && index < fonts->nfont; ++index)
    {
        // The string belongs to the font set, so it is copied before the set is released.
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[index], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        if (std::string path = reinterpret_cast<const char*>(file); path.ends_with(".ttf"))
            return path;
    }
    throw std::runtime_error(fmt::format("the font \"{}\" is not installed", family));
}

// Gives the picture at the size the font stores; the caller scales it.
Bitmap DrawEmoji(hb_font_t* font, hb_codepoint_t glyph)
{
    const Owned<hb_blob_t, hb_blob_destroy> png(hb_ot_color_glyph_reference_png(font, glyph));
    unsigned size = 0;
    const char* bytes = hb_blob_get_data(png.get(), &size);
    return Bitmap::Decode({bytes, size}, "emoji");
}
} // namespace

Bitmap Glyphs::Emoji(std::string_view text, int side)
{
    // If the lookup throws, the next call tries again.
    static const std::string sFile = FindFontFile("Noto Color Emoji");
    const Owned<hb_blob_t, hb_blob_destroy> file(hb_blob_create_from_file(sFile.c_str()));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(file.get(), 0));
    const Owned<hb_font_t, hb_font_destroy> font(hb_font_create(face.get()));

    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    // Drops leftover joiners and variation selectors, which could otherwise count as extra glyphs
    // below.
    hb_buffer_set_flags(buffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font.get(), buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    // Glyph 0 stands for a character that the font lacks. Several glyphs mean several emoji, or a
    // sequence that the font cannot join.
    if (count != 1 || glyphs[0].codepoint == 0)
        throw std::runtime_error(fmt::format("\"{}\" is not one emoji", text));

    const Bitmap emoji = DrawEmoji(font.get(), glyphs[0].codepoint);
    const int longer = std::max(emoji.Width(), emoji.Height());
    // The longer edge becomes `side`: 136 by 128 at side 96 gives 96 by 90. The lower bound keeps
    // a very thin picture from rounding to nothing.
    return emoji.Resized(std::max(1, emoji.Width() * side / longer), std::max(1, emoji.Height() * side / longer));
}

Bitmap Glyphs::Symbol(const std::string& name, int side)
{
    static const std::string sFile = FindFontFile("Material Design Icons");
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    const Owned<FT_LibraryRec_, FT_Done_FreeType> owner(library);

    FT_Face face = nullptr;
    // The face needs no owner, as FT_Done_FreeType also closes the library's open faces.
    if (FT_New_Face(library, sFile.c_str(), 0, &face) != 0)
        throw std::runtime_error(sFile + " cannot be read");
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(side));
    const FT_UInt index = FT_Get_Name_Index(face, name.c_str());
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        throw std::runtime_error(fmt::format("the icon font has no glyph \"{}\"", name));

    const FT_Bitmap& coverage = face->glyph->bitmap;
    Bitmap ink(static_cast<int>(coverage.width), static_cast<int>(coverage.rows));
    // Rows lie `pitch` bytes apart, which can be more than the width.
    for (int y = 0; y < ink.Height(); ++y)
        for (int x = 0; x < ink.Width(); ++x)
            ink.At(x, y) = {255, 255, 255, coverage.buffer[y * coverage.pitch + x]};

    // The font draws each icon on a square whose lowest eighth lies under the baseline.
    const int baseline = side - side / 8;
    // At side 48 the baseline is row 42, so ink that rises 40 rows above it starts at row 2.
    Bitmap symbol(side, side);
    symbol.Paste(ink, face->glyph->bitmap_left, baseline - face->glyph->bitmap_top);
    return symbol;
}
