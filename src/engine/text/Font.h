#pragma once

#include <memory>
#include <string>
#include <vector>

class FontFace;
struct AssetFile;

// An ordered choice of typefaces: each character is drawn with the first that has it. Behind the listed faces
// stand the stock ones, so every font covers Latin, Cyrillic, Arabic, Thai, Chinese, Japanese and Korean.
struct Font
{
    // A font file holds its face names, separated by commas.
    static constexpr std::string_view kExtensions[] = {".font"};
    static std::shared_ptr<Font> Decode(const AssetFile& file);

    // Face names such as "Lato:style=Bold", in order of preference.
    std::vector<std::string> Faces;

    // Throws when no face at all is installed.
    FontFace& FaceFor(char32_t character, bool bold) const;

    bool operator==(const Font&) const = default;
};
