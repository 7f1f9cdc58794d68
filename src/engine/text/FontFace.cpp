/*
 * Finds installed typefaces through Fontconfig, looks up glyphs with HarfBuzz and draws them with
 * FreeType. A name is resolved once and its face kept, with the shaper ready from construction.
 * FreeType opens the same file and index again at the first drawing, so glyph numbers from the
 * shaper fit both.
 */
#include "engine/text/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace
{
// FreeType's stroker takes its radius in 26.6 fixed point: an outline of 1.5 pixels becomes 96.
constexpr float kSubpixels = 64;

template <auto Release>
struct Releaser
{
    void operator()(auto* handle) const { Release(handle); }
};
template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

using Pattern = Handle<FcPattern, FcPatternDestroy>;

// Read once, whichever thread asks first; the others wait for it.
FcConfig* InstalledFonts()
{
    static const Handle<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    return config.get();
}

std::unique_ptr<FontFace> OpenInstalled(const std::string& name)
{
    FcConfig* const config = InstalledFonts();
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!config || !wanted)
        return nullptr;

    // Listing, unlike matching, never substitutes another family.
    const Handle<FcObjectSet, FcObjectSetDestroy> fields(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
    const Handle<FcFontSet, FcFontSetDestroy> found(FcFontList(config, wanted.get(), fields.get()));
    FcChar8* path = nullptr;
    if (!found || found->nfont == 0 || FcPatternGetString(found->fonts[0], FC_FILE, 0, &path) != FcResultMatch)
        return nullptr;

    // Stays 0, the first face in the file, if the pattern gives no index.
    int index = 0;
    FcPatternGetInteger(found->fonts[0], FC_INDEX, 0, &index);
    // The path belongs to the font set, so it has to be copied into the new face before that set
    // is released on return.
    return std::make_unique<FontFace>(reinterpret_cast<const char*>(path), index);
}

// Packs the rows without padding, as the source's pitch may exceed its width. With a width of 5
// and a pitch of 8, row 2 is read from byte 16 and written at 10.
GlyphBitmap CopyBitmap(const FT_BitmapGlyphRec& glyph)
{
    GlyphBitmap result{
        glyph.left, glyph.top, static_cast<int>(glyph.bitmap.width), static_cast<int>(glyph.bitmap.rows), {}};
    result.Coverage.resize(static_cast<std::size_t>(result.Width) * result.Height);
    for (int row = 0; row < result.Height; ++row)
        std::copy_n(glyph.bitmap.buffer + row * glyph.bitmap.pitch, result.Width,
                    result.Coverage.begin() + row * result.Width);
    return result;
}
} // namespace

struct FontFace::Handles
{
    Handle<hb_font_t, hb_font_destroy> Shaper;

    // Measuring needs only the shaper, so these wait until a glyph is drawn. The library owns the face.
    Handle<FT_LibraryRec_, FT_Done_FreeType> Library;
    FT_Face Face = nullptr;
};

void FontFace::ReadInstalled()
{
    InstalledFonts();
}

FontFace* FontFace::Find(const std::string& name)
{
    // A name that is not installed stays here as null, so it is not searched for again. Returned
    // pointers remain valid as the map grows.
    static std::map<std::string, std::unique_ptr<FontFace>> faces;
    const auto [entry, isNew] = faces.try_emplace(name);
    if (isNew)
        entry->second = OpenInstalled(name);
    return entry->second.get();
}

FontFace::FontFace(const std::string& path, int index)
    : mPath(path), mIndex(index), mHandles(std::make_unique<Handles>())
{
    // HarfBuzz counts references: the font holds the face and the face holds the blob, so both
    // local handles may go at the end of the constructor.
    const Handle<hb_blob_t, hb_blob_destroy> file(hb_blob_create_from_file(path.c_str()));
    const Handle<hb_face_t, hb_face_destroy> face(hb_face_create(file.get(), index));
    mHandles->Shaper.reset(hb_font_create(face.get()));
}

// Defined here because destroying the handles needs their complete type, which the header only
// declares.
FontFace::~FontFace() = default;

bool FontFace::HasGlyph(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(Shaper(), character, &glyph);
}

hb_font_t* FontFace::Shaper() const
{
    return mHandles->Shaper.get();
}

float FontFace::UnitsPerEm() const
{
    return static_cast<float>(hb_face_get_upem(hb_font_get_face(Shaper())));
}

GlyphBitmap FontFace::Rasterise(std::uint32_t glyph, int pixelSize, float outline)
{
    if (!mHandles->Face)
    {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        mHandles->Library.reset(library);
        if (FT_New_Face(library, mPath.c_str(), mIndex, &mHandles->Face) != 0)
            throw std::runtime_error("Cannot read the font " + mPath);
    }

    const FT_Face face = mHandles->Face;
    FT_Glyph shape = nullptr;
    // A width of 0 means the same as the height. Embedded bitmaps are refused because the stroker
    // works on outlines only. A failure gives an empty bitmap instead of an exception.
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        FT_Get_Glyph(face->glyph, &shape) != 0)
        return {};

    // If no stroker can be made, the glyph is drawn without its outline.
    if (FT_Stroker stroker = nullptr; outline > 0 && FT_Stroker_New(mHandles->Library.get(), &stroker) == 0)
    {
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline * kSubpixels), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border and replaces the shape with it, freeing the former one. The
        // result is a filled, larger glyph, not a hollow ring.
        FT_Glyph_StrokeBorder(&shape, stroker, false, true);
        FT_Stroker_Done(stroker);
    }

    const bool drawn = FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
    // Ownership starts only now, since the conversion replaces the shape on success and leaves it
    // alone on failure. Either way one glyph is left to free.
    const Handle<FT_GlyphRec_, FT_Done_Glyph> owner(shape);
    return drawn ? CopyBitmap(*reinterpret_cast<FT_BitmapGlyph>(shape)) : GlyphBitmap{};
}
