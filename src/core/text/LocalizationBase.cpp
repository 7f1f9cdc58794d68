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
    // that Arabic script has for them.
    if (language == SupportedLanguage::AR)
        return {.Zero = u'\u0660', .Group = u'\u066C', .Decimal = u'\u066B', .Percent = u'\u066A'};
    if (language == SupportedLanguage::PA)
        return {.Zero = u'\u06F0', .Group = u'\u066C', .Decimal = u'\u066B', .Percent = u'\u066A'};
    return {};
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
