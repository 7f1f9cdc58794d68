#include "core/text/LocalizationBase.h"

#include "core/text/FontManager.h"
#include "engine/runtime/Log.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/Label.h"

void LocalizationBase::Describe(Members<LocalizationBase>& m)
{
    m.Optional(NAMED(FontMaxSize)).Optional(NAMED(FontSize));
}

void LocalizationBase::SetLanguage(SupportedLanguage language)
{
    sLanguage = language;
    ShapedText::SetInterfaceRightToLeft(IsRightToLeft(language));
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
