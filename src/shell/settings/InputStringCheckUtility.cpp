#include "shell/settings/InputStringCheckUtility.h"

#include "core/text/StringConstants.h"
#include "engine/runtime/Strings.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"

namespace
{
constexpr int kMinWidth = 4;
constexpr int kMaxWidth = 16;
constexpr char32_t kHalfWidthEnd = 0x800;
constexpr char32_t kBasicPlaneEnd = 0x10000;
constexpr char32_t kJamoFirst = 0x3130;
constexpr char32_t kJamoLast = 0x318F;

std::optional<int> Failure(std::string_view name)
{
    using namespace InputStringCheckUtility;
    const int width = CheckStringSize(name);
    if (width < kMinWidth || width > kMaxWidth)
        return StringConstants::STRINGCHECK_TOOLONG_OR_SHORT;
    if (name.find(' ') != std::string_view::npos)
        return StringConstants::STRINGCHECK_CONTAINS_WHITESPACE;
    if (HasSpecialCharacters(name))
        return StringConstants::STRINGCHECK_SPECIALCHARACTER;
    if (InterfaceUtility::ContainsBadWord(name))
        return StringConstants::STRINGCHECK_BADWORD;
    for (const char32_t c : Strings::ToCharacters(name))
        if (!IsCompleteCharacter(c))
            return StringConstants::STRINGCHECK_SPECIALCHARACTER;
    return std::nullopt;
}
} // namespace

bool InputStringCheckUtility::Check(std::string_view name)
{
    const std::optional<int> failure = Failure(name);
    if (failure)
        PopupManager::Instance()->Open().SetSample(StringConstants::WARNING, *failure);
    return !failure;
}

int InputStringCheckUtility::CheckStringSize(std::string_view text)
{
    int width = 0;
    for (const char32_t c : Strings::ToCharacters(text))
        width += c >= kBasicPlaneEnd ? 4 : IsHalfCharacter(c) ? 1 : 2;
    return width;
}

bool InputStringCheckUtility::IsHalfCharacter(char32_t unit)
{
    return unit < kHalfWidthEnd;
}

bool InputStringCheckUtility::HasSpecialCharacters(std::string_view text)
{
    return text.find_first_of(SPECIALCHARS) != std::string_view::npos;
}

bool InputStringCheckUtility::IsCompleteCharacter(char32_t unit)
{
    return unit < kJamoFirst || unit > kJamoLast;
}
