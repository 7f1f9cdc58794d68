/*
 * Turns a font file into a list of face names and chooses the face for each character. The search
 * goes from the bold face, if asked for, through the listed faces to the stock ones, and ends at
 * the first installed face that has the glyph.
 */
#include "engine/text/Font.h"

#include "engine/io/Package.h"
#include "engine/runtime/Strings.h"
#include "engine/text/FontFace.h"

#include <array>
#include <span>
#include <stdexcept>

namespace
{
const std::array<std::string, 1> kBoldFaces{"Lato:style=Black"};
const std::array<std::string, 7> kStockFaces{
    "Lato:style=Bold",           "Noto Sans:style=Bold",        "Noto Sans Arabic:style=Bold",
    "Noto Sans Thai:style=Bold", "Noto Sans CJK KR:style=Bold", "Noto Sans Symbols2",
    "DejaVu Sans:style=Bold"};

// Names that are not installed are passed over like faces that lack the glyph.
FontFace* FirstWith(std::span<const std::string> names, char32_t character)
{
    for (const std::string& name : names)
        if (FontFace* face = FontFace::Find(name); face && face->HasGlyph(character))
            return face;
    return nullptr;
}
} // namespace

std::shared_ptr<Font> Font::Decode(const AssetFile& file)
{
    auto font = std::make_shared<Font>();
    for (const std::string& name : Strings::SplitNonEmpty(file.Bytes, ","))
        font->Faces.push_back(Strings::Trim(name));
    return font;
}

FontFace& Font::FaceFor(char32_t character, bool bold) const
{
    // A character that the bold face lacks falls back to the same faces as regular text.
    FontFace* face = bold ? FirstWith(kBoldFaces, character) : nullptr;
    if (!face)
        face = FirstWith(Faces, character);
    if (!face)
        face = FirstWith(kStockFaces, character);
    // The face returned here has no glyph for the character itself.
    if (!face)
        face = FirstWith(kStockFaces, U'?'); // It draws its "missing" box.
    if (!face)
        throw std::runtime_error("No font is installed; packages.txt lists the ones the game uses");
    return *face;
}
