#include "core/text/LocalizationBase.h"

#include "core/text/FontManager.h"
#include "engine/runtime/Log.h"
#include "engine/text/NumberSigns.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/Label.h"

namespace
{
NumberSigns NumbersOf(SupportedLanguage language)
{
    // Arabic writes its own digits, Persian its own forms of them; both separate groups and decimals with the signs
    // that Arabic script has for them. The other languages write Latin digits and separate them as their readers do:
    // French groups with a narrow space and Russian with a space that neither breaks, and the languages of continental
    // Europe, Indonesian and Vietnamese with a point; all of these mark decimals with a comma.
    switch (language)
    {
    case SupportedLanguage::AR:
        return {.Zero = u'\u0660', .Group = u'\u066C', .Decimal = u'\u066B', .Percent = u'\u066A'};
    case SupportedLanguage::PA:
        return {.Zero = u'\u06F0', .Group = u'\u066C', .Decimal = u'\u066B', .Percent = u'\u066A'};
    case SupportedLanguage::FR: return {.Group = u'\u202F', .Decimal = u','};
    case SupportedLanguage::RU: return {.Group = u'\u00A0', .Decimal = u','};
    case SupportedLanguage::ES:
    case SupportedLanguage::PT:
    case SupportedLanguage::DE:
    case SupportedLanguage::ID:
    case SupportedLanguage::VT: return {.Group = u'.', .Decimal = u','};
    // Turkish also sets the percent sign before its number.
    case SupportedLanguage::TU: return {.Group = u'.', .Decimal = u',', .PercentLeads = true};
    case SupportedLanguage::KR:
    case SupportedLanguage::JP:
    case SupportedLanguage::EN:
    case SupportedLanguage::CN:
    case SupportedLanguage::TW:
    case SupportedLanguage::TH: break;
    }
    return {};
}

// The ICU locale whose rules break the language's lines; Japanese breaks between phrases, not between any two kana.
std::string_view LocaleOf(SupportedLanguage language)
{
    switch (language)
    {
    case SupportedLanguage::KR: return "ko";
    case SupportedLanguage::JP: return "ja@lw=phrase";
    case SupportedLanguage::FR: return "fr";
    case SupportedLanguage::ES: return "es";
    case SupportedLanguage::EN: return "en";
    case SupportedLanguage::DE: return "de";
    case SupportedLanguage::CN: return "zh_Hans";
    case SupportedLanguage::TW: return "zh_Hant";
    case SupportedLanguage::PA: return "fa";
    case SupportedLanguage::TU: return "tr";
    case SupportedLanguage::VT: return "vi";
    case SupportedLanguage::AR: return "ar";
    case SupportedLanguage::ID: return "id";
    case SupportedLanguage::RU: return "ru";
    case SupportedLanguage::TH: return "th";
    case SupportedLanguage::PT: return "pt";
    }
    return "";
}
} // namespace

void LocalizationBase::Describe(Members<LocalizationBase>& m)
{
    m.Optional(NAMED(FontMaxSize)).Optional(NAMED(FontSize));
}

void LocalizationBase::SetLanguage(SupportedLanguage language)
{
    sLanguage = language;
    ShapedText::SetInterfaceRightToLeft(IsRightToLeft(language));
    ShapedText::SetInterfaceLocale(LocaleOf(language));
    NumberSigns::SetInterface(NumbersOf(language));
    UpdateEnabledList();
}

bool LocalizationBase::IsRightToLeft(SupportedLanguage language)
{
    return language == SupportedLanguage::AR || language == SupportedLanguage::PA;
}

void LocalizationBase::UpdateEnabledList()
{
    const auto font = FontManager::GetFontInformation(sLanguage);
    Label::RefreshAll(font ? font->FontAsset : nullptr);
    for (const Ref<LocalizationBase>& component : std::vector(sEnabledList))
        if (component)
            Log::Guard("a language change", component.Get(), [&] { component->OnLanguageChanged(); });
}

void LocalizationBase::OnEnable()
{
    sEnabledList.push_back(this);
    OnLanguageChanged();
}

void LocalizationBase::OnDisable()
{
    std::erase(sEnabledList, this);
}
