/*
 * Gives labels their font, sizes and text whenever the language is applied. Each component first
 * calls `ApplyFont`, which returns the label only if a font was found, and an empty result stops
 * the rest of the work. The text and font components then set sizes and spacing, while the
 * fixed-language one sets sizes only.
 */
#include "core/text/LocalizedText.h"

#include "core/text/StringTable.h"

REGISTER_COMPONENT(LocalizedText);
REGISTER_COMPONENT(LocalizedFont);
REGISTER_COMPONENT(LocalizedFontFix);

namespace
{
constexpr float kSmallestShare = 0.5f;
constexpr float kThaiCharacterSpacing = 1;
constexpr float kThaiLineSpacing = 5;
} // namespace

void LocalizedLabel::Describe(Members<LocalizedLabel>& m)
{
    m.Base<LocalizationBase>().Optional(NAMED(TextStyle));
}

Ref<Label> LocalizedLabel::ApplyFont(SupportedLanguage language)
{
    const Ref<Label> label = GetTargetUIComponent();
    // Without a label the font isn't looked up.
    const auto font = label ? FontManager::GetFontInformation(language) : std::nullopt;
    if (!font)
        return nullptr;
    font->ApplyTo(*label, TextStyle);
    return label;
}

void LocalizedLabel::ApplySizes(Label& label) const
{
    label.SetMaxFontSize(static_cast<float>(FontMaxSize));
    label.SetFontSize(static_cast<float>(FontSize));
}

void LocalizedLabel::ApplyAutoSizeAndSpacing(Label& label) const
{
    // The minimum comes from the label's present size, so it must be set before `ApplySizes`
    // replaces that size. A label at 30 gets a minimum of 15 even when `FontSize` is 25.
    if (!label.IsAutoSized())
        label.SetMinFontSize(label.FontSize() * kSmallestShare);
    ApplySizes(label);
    if (Language() == SupportedLanguage::TH)
        label.SetSpacing(kThaiCharacterSpacing, kThaiLineSpacing);
}

void LocalizedText::Describe(Members<LocalizedText>& m)
{
    m.Base<LocalizedLabel>().Optional(NAMED(StringTableId));
}

void LocalizedText::OnLanguageChanged()
{
    const Ref<Label> label = ApplyFont(Language());
    // The test on the id follows `ApplyFont`, so a negative id still changes the font but leaves
    // text and sizes alone.
    if (!label || StringTableId < 0)
        return;
    label->SetText(StringTable::GetString(StringTableId));
    ApplyAutoSizeAndSpacing(*label);
}

void LocalizedFont::OnLanguageChanged()
{
    if (const Ref<Label> label = ApplyFont(Language()))
        ApplyAutoSizeAndSpacing(*label);
}

void LocalizedFontFix::Describe(Members<LocalizedFontFix>& m)
{
    m.Base<LocalizedLabel>().Optional(NAMED(FixLanguage));
}

void LocalizedFontFix::OnLanguageChanged()
{
    // Uses `FixLanguage` instead of the current language, and skips the spacing, which depends on
    // the current one.
    if (const Ref<Label> label = ApplyFont(FixLanguage))
        ApplySizes(*label);
}
