#include "shell/settings/InputStringCheckUtility.h"

#include "engine/runtime/Strings.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"

namespace
{
constexpr int kMinWidth = 4;
constexpr int kMaxWidth = 16;
constexpr int kWarning = 108;
constexpr int kTooLongOrShort = 700198;
constexpr int kBadWord = 700199;
constexpr int kSpecialCharacter = 700200;
constexpr int kWhitespace = 700201;
constexpr char32_t kHalfWidthEnd = 0x800;
constexpr char32_t kBasicPlaneEnd = 0x10000;
constexpr char32_t kJamoFirst = 0x3130;
constexpr char32_t kJamoLast = 0x318F;

std::optional<int> Failure(std::string_view name)
{
    using namespace InputStringCheckUtility;
    const int width = CheckStringSize(name);
    if (width < kMinWidth || width > kMaxWidth)
        return kTooLongOrShort;
    if (name.find(' ') != std::string_view::npos)
        return kWhitespace;
    if (HasSpecialCharacters(name))
        return kSpecialCharacter;
    if (InterfaceUtility::ContainsBadWord(name))
        return kBadWord;
    for (const char32_t c : Strings::ToCharacters(name))
        if (!IsCompleteCharacter(c))
            return kSpecialCharacter;
    return std::nullopt;
}
} // namespace

bool InputStringCheckUtility::Check(std::string_view name)
{
    const std::optional<int> failure = Failure(name);
    if (failure)
        PopupManager::Instance()->Open().SetSample(kWarning, *failure);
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
