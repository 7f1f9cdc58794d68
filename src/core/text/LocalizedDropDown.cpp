/*
 * Retranslates a drop-down's options and fonts whenever the language is applied. The shared base
 * copies the current options, replaces those that have an entry, and hands the list back; the
 * derived components only say how many entries there are and how each one's text is made.
 */
#include "core/text/LocalizedDropDown.h"

#include "core/text/StringTable.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

REGISTER_COMPONENT(LocalizedDropDown);
REGISTER_COMPONENT(LocalizedDropDownString);

void LocalizedOptions::Describe(Members<LocalizedOptions>& m)
{
    m.Base<LocalizationBase>().Optional(NAMED(CaptionFontStyle)).Optional(NAMED(ItemFontStyle));
}

void LocalizedOptions::OnLanguageChanged()
{
    const Ref<DropDown> dropDown = GetTargetUIComponent();
    if (!dropDown)
        return;

    // Should an entry be malformed, the options before it still get their new texts.
    std::vector<std::string> options = dropDown->Options();
    // Runs on every exit, including an exception from `EntryText`. On the normal path that is
    // after the fonts are applied. `options` is declared before the guard so that it outlives it.
    const ScopeGuard handBack([&] { dropDown->SetOptions(options); });
    for (size_t index = 0; index < std::min(options.size(), EntryCount()); ++index)
        options[index] = EntryText(index);

    // Without a font for the language the texts are still translated and the labels keep their
    // font.
    if (const auto font = FontManager::GetFontInformation(Language()))
    {
        font->ApplyTo(*dropDown->Caption(), CaptionFontStyle);
        font->ApplyTo(*dropDown->ItemTemplate()->GetInChildren<Label>(true), ItemFontStyle);
    }
}

void LocalizedDropDown::Describe(Members<LocalizedDropDown>& m)
{
    m.Base<LocalizedOptions>().Optional(NAMED(StringIndexList));
}

std::string LocalizedDropDown::EntryText(size_t index) const
{
    // The index isn't checked here; the loop in `OnLanguageChanged` keeps it below `EntryCount()`.
    return StringTable::GetString(StringIndexList[index]);
}

void LocalizedDropDownString::Describe(Members<LocalizedDropDownString>& m)
{
    m.Base<LocalizedOptions>().Optional(NAMED(StringIndexList));
}

std::string LocalizedDropDownString::EntryText(size_t index) const
{
    constexpr std::string_view kIdMark = "[#KEY]";
    std::string text;
    // "[#KEY]119[-] x 5" splits into an id piece and a plain piece, giving string 119 followed by
    // " x 5". Within an id piece, what remains once the mark is removed has to be a number.
    for (const std::string& piece : Strings::Split(StringIndexList[index], "[-]"))
        text += Strings::Contains(piece, kIdMark)
                    ? StringTable::GetString(Strings::Parse<int>(Strings::Replace(piece, kIdMark, "")))
                    : piece;
    return text;
}
