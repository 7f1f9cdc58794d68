#pragma once

#include "core/text/FontManager.h"
#include "core/text/LocalizationBase.h"
#include "engine/ui/DropDown.h"

// The common part of the components that translate a drop-down's options. Options beyond their list keep their texts.
class LocalizedOptions : public LocalizationOf<DropDown>
{
public:
    static void Describe(Members<LocalizedOptions>& m);

    TextStyle CaptionFontStyle = TextStyle::DEFAULT;
    TextStyle ItemFontStyle = TextStyle::DEFAULT;

protected:
    virtual size_t EntryCount() const = 0;
    virtual std::string EntryText(size_t index) const = 0;

    void OnLanguageChanged() override;
};

// Gives each option the string of an id.
class LocalizedDropDown : public LocalizedOptions
{
public:
    static void Describe(Members<LocalizedDropDown>& m);

    std::vector<int> StringIndexList;

protected:
    size_t EntryCount() const override { return StringIndexList.size(); }
    std::string EntryText(size_t index) const override;
};

// Builds each option from pieces separated by "[-]": plain texts, and ids marked with "[#KEY]".
class LocalizedDropDownString : public LocalizedOptions
{
public:
    static void Describe(Members<LocalizedDropDownString>& m);

    std::vector<std::string> StringIndexList;

protected:
    size_t EntryCount() const override { return StringIndexList.size(); }
    std::string EntryText(size_t index) const override;
};
