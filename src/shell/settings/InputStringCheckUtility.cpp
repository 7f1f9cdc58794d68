/*
 * Puts a player-facing message on top of the name rule. Check asks NameRule for a fault and turns
 * it into a warning popup; the other functions hand their argument straight to NameRule, so the
 * limits are kept in one place.
 */
#include "shell/settings/InputStringCheckUtility.h"

#include "core/data/NameRule.h"
#include "core/data/WordFilter.h"
#include "core/text/StringConstants.h"
#include "ui/popups/PopupManager.h"

namespace
{
// Character leaves the switch and shares the final return, which also answers for a value without
// a case.
int MessageOf(NameRule::Fault fault)
{
    switch (fault)
    {
    case NameRule::Fault::Width: return StringConstants::STRINGCHECK_TOOLONG_OR_SHORT;
    case NameRule::Fault::Space: return StringConstants::STRINGCHECK_CONTAINS_WHITESPACE;
    case NameRule::Fault::Offensive: return StringConstants::STRINGCHECK_BADWORD;
    case NameRule::Fault::Character: break;
    }
    return StringConstants::STRINGCHECK_SPECIALCHARACTER;
}
} // namespace

bool InputStringCheckUtility::Check(std::string_view name)
{
    // At most one fault comes back, so a name that breaks several rules gets one message at a
    // time.
    const std::optional<NameRule::Fault> failure = NameRule::Check(name, *WordFilter::BuiltIn());
    if (failure)
        PopupManager::Instance()->Open().SetSample(StringConstants::WARNING, MessageOf(*failure));
    return !failure;
}

int InputStringCheckUtility::CheckStringSize(std::string_view text)
{
    return NameRule::Width(text);
}

bool InputStringCheckUtility::IsHalfCharacter(char32_t unit)
{
    return NameRule::IsHalfCharacter(unit);
}

bool InputStringCheckUtility::HasSpecialCharacters(std::string_view text)
{
    return NameRule::HasPunctuation(text);
}

bool InputStringCheckUtility::IsCompleteCharacter(char32_t unit)
{
    return NameRule::IsCompleteCharacter(unit);
}
