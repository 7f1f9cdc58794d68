/*
 * Finds the font for a language by way of its script, loads it with its letterings from the
 * built-in assets, and keeps the result for the next request. Labels then take the font and the
 * lettering of their style from that result.
 */
#include "core/text/FontManager.h"

#include "engine/io/Assets.h"
#include "engine/ui/Label.h"

namespace
{
constexpr std::string_view kCjk = "CJK";

// By language, not by script, so English and French each have an entry though both use the Latin
// font. A missing font is not kept, and the next request tries to load it again.
std::map<SupportedLanguage, FontManager::FontInformation> sFontCache;

std::string_view ScriptGroup(SupportedLanguage language)
{
    using enum SupportedLanguage;
    switch (language)
    {
    case KR:
    case JP:
    case CN:
    case TW: return kCjk;
    case PA:
    case AR: return "Arabic";
    case RU: return "Cyrillic";
    case TH: return "Thai";
    case FR:
    case ES:
    case EN:
    case DE:
    case TU:
    case VT:
    case ID:
    case PT: return "Latin";
    }
    // Reached only by a value outside the enumeration, as when a number was cast to it.
    throw std::out_of_range("language");
}
} // namespace

void FontManager::FontInformation::ApplyTo(Label& label, TextStyle style) const
{
    label.SetFont(FontAsset);
    // A lettering that failed to load is null here; the font changes all the same.
    if (const std::shared_ptr<Lettering>& lettering = Materials[style])
        label.SetLettering(*lettering);
}

std::optional<FontManager::FontInformation> FontManager::GetFontInformation(SupportedLanguage language)
{
    if (const auto cached = sFontCache.find(language); cached != sFontCache.end())
        return cached->second;

    const std::string_view group = ScriptGroup(language);
    // The CJK languages each have their own font. KR gives the font path
    // `L10N/FontAsset/Other/CJKKRFontAsset`, while its lettering lies in the `CJK` folder; EN
    // gives `L10N/FontAsset/Latin/LatinFontAsset`, with both in one folder.
    const std::string name = std::string(group) + (group == kCjk ? EnumName(language) : "");
    const auto path = [&](std::string_view folder) {
        return fmt::format("L10N/FontAsset/{}/{}FontAsset", folder, name);
    };
    const std::shared_ptr<Font> font = Assets::BuiltIn().Load<Font>(path(group == kCjk ? "Other" : group));
    if (!font)
        return std::nullopt;

    // The default style gets a plain lettering instead of null, so applying it replaces one that
    // the label had before.
    return sFontCache[language] = {font,
                                   {{TextStyle::DEFAULT, std::make_shared<Lettering>()},
                                    {TextStyle::FILL, Assets::BuiltIn().Load<Lettering>(path(group) + "_FILL")}}};
}
