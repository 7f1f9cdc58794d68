#pragma once

#include "core/text/FontManager.h"
#include "core/text/LocalizationBase.h"
#include "engine/ui/Label.h"

// The common part of the components that drive a label. A label that only shows one string needs none of them: its
// `text` attribute follows the language by itself.
class LocalizedLabel : public LocalizationOf<Label>
{
public:
    static void Describe(Members<LocalizedLabel>& m);

    ::TextStyle TextStyle = ::TextStyle::DEFAULT;

protected:
    // Returns the label; empty when there is none, or no font for the language.
    Ref<Label> ApplyFont(SupportedLanguage language);
    void ApplySizes(Label& label) const;
    void ApplyAutoSizeAndSpacing(Label& label) const;
};

// Gives its label the language's font and a string.
class LocalizedText : public LocalizedLabel
{
public:
    static void Describe(Members<LocalizedText>& m);

    // Below 0, only the font changes.
    int StringTableId = -1;

protected:
    void OnLanguageChanged() override;
};

// Gives the language's font to a label whose text is set by code.
class LocalizedFont : public LocalizedLabel
{
protected:
    void OnLanguageChanged() override;
};

// Gives its label the font of one language, whichever is current.
class LocalizedFontFix : public LocalizedLabel
{
public:
    static void Describe(Members<LocalizedFontFix>& m);

    SupportedLanguage FixLanguage = SupportedLanguage::KR;

protected:
    void OnLanguageChanged() override;
};
