#pragma once

#include "core/containers/EnumList.h"
#include "core/data/enums/SupportedLanguage.h"

#include <memory>

class Label;
struct Font;
struct Lettering;

enum class TextStyle
{
    DEFAULT,
    FILL
};
ENUM_NAMES(TextStyle, DEFAULT, FILL)

// Picks the font, and its letterings, for each language's script.
class FontManager
{
public:
    using FontMaterialList = EnumList<TextStyle, std::shared_ptr<Lettering>>;

    struct FontInformation
    {
        std::shared_ptr<Font> FontAsset;
        FontMaterialList Materials;

        // The label keeps its lettering when the style has none.
        void ApplyTo(Label& label, TextStyle style) const;
    };

    // None when the font is missing; throws `std::out_of_range` for a value that is no language.
    static std::optional<FontInformation> GetFontInformation(SupportedLanguage language);
};
