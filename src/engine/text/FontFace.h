#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;

// The coverage of one glyph, rows from the top; `Left` and `Top` place it relative to the pen, y up.
struct GlyphBitmap
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Coverage;
};

// One installed typeface. Faces are opened on first use and stay open for the whole run.
class FontFace
{
public:
    // The face with a name such as "Lato:style=Bold", or null when it is not installed.
    static FontFace* Find(const std::string& name);
    // Reads which fonts are installed, as the first `Find` would; on another thread, ahead of it.
    static void ReadInstalled();

    FontFace(const std::string& path, int index);
    ~FontFace();

    bool HasGlyph(char32_t character) const;
    hb_font_t* Shaper() const;
    float UnitsPerEm() const;

    // Draws a glyph `pixelSize` pixels to the em, grown on every side by `outline` pixels.
    GlyphBitmap Rasterise(std::uint32_t glyph, int pixelSize, float outline);

private:
    struct Handles;

    std::string mPath;
    int mIndex;
    std::unique_ptr<Handles> mHandles;
};
