/*
 * Goes through every text in a language's string table, asks that language's font which face would
 * draw each character, and collects the characters without a glyph and the letters that come from
 * a face outside the font's own list. The test runs once per supported language and reports its
 * faults together at the end, so one run shows how far a problem reaches.
 */
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/text/FontManager.h"
#include "core/text/StringTable.h"
#include "engine/io/PackedContent.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <set>

// Every character of every language's texts is drawn, and each letter in a face of the language's own font: no box
// stands for a missing glyph, and no Japanese word borrows the Chinese forms of its characters.
namespace
{
constexpr int kLanguageNames = 1000000; // Each language's own name, the same in every language.
constexpr int kLanguageCount = 16;
constexpr size_t kShownFaults = 25;

class Glyphs : public testing::TestWithParam<SupportedLanguage>
{
protected:
    Glyphs() { PackedContent::Installed().OpenAll(); }
};

TEST_P(Glyphs, EveryCharacterIsDrawnAndEveryLetterInTheLanguagesOwnFont)
{
    const SupportedLanguage language = GetParam();
    const auto table = BundleManager::LoadFromAssetBundle<StringTable>(BundleNames::StringTables, EnumName(language));
    const auto font = FontManager::GetFontInformation(language);
    ASSERT_TRUE(table && font);
    // Faces are compared by address, so the check relies on FaceFor handing out the same objects
    // that Find returns.
    std::set<const FontFace*> own;
    for (const std::string& name : font->FontAsset->Faces)
        own.insert(FontFace::Find(name));

    std::set<std::string> faults;
    for (const auto& [id, text] : table->StringList)
    {
        // Ids 1000000 to 1000015 are left out, because names written in other languages may need
        // letters that this language's own faces lack.
        if (id >= kLanguageNames && id < kLanguageNames + kLanguageCount)
            continue;
        for (int32_t at = 0; at < static_cast<int32_t>(text.size());)
        {
            UChar32 character = 0;
            // U8_NEXT moves the index past the whole sequence, which is why the loop has no step
            // of its own, and gives a negative value for malformed UTF-8.
            U8_NEXT(text.data(), at, static_cast<int32_t>(text.size()), character);
            if (character < 0)
            {
                faults.insert(fmt::format("{}: a malformed byte", id));
                break;
            }
            if (u_isspace(character) || u_iscntrl(character) || u_charType(character) == U_FORMAT_CHAR)
                continue;
            const FontFace& face = font->FontAsset->FaceFor(static_cast<char32_t>(character), false);
            // Digits, punctuation and symbols may come from any face that has them; only letters
            // must be in an own face.
            if (!face.HasGlyph(static_cast<char32_t>(character)))
                faults.insert(fmt::format("{}: U+{:04X} has no glyph", id, static_cast<int>(character)));
            else if (u_isalpha(character) && !own.contains(&face))
                faults.insert(fmt::format("{}: U+{:04X} is drawn by a stock face", id, static_cast<int>(character)));
        }
    }
    std::string list;
    // The length is checked before a line is added, so the list stops after about 25 * 40 = 1000
    // bytes but never cuts a line short.
    for (const std::string& fault : faults)
        if (list.size() < kShownFaults * 40)
            list += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " characters:" << list;
}

INSTANTIATE_TEST_SUITE_P(, Glyphs, testing::ValuesIn(EnumValues<SupportedLanguage>()),
                         [](const auto& info) { return std::string(EnumName(info.param)); });
} // namespace
