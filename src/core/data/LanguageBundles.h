#pragma once

#include "core/data/enums/SupportedLanguage.h"

#include <optional>
#include <string>
#include <string_view>

// A picture that holds text is named `NAME_CODE`. The English ones lie in the bundles that their folders name; those of
// each other language lie in a bundle of that language, which only its players download.
namespace LanguageBundles
{
inline constexpr std::string_view kPrefix = "languages/";

// "languages/jp". English has none: its pictures are in the ordinary bundles.
std::string Of(SupportedLanguage language);
// JP for "languages/jp"; none for any other name.
std::optional<SupportedLanguage> Named(std::string_view bundle);
// JP for "summon_banner_JP"; none for a name that ends in no language's code.
std::optional<SupportedLanguage> OfPicture(std::string_view name);
} // namespace LanguageBundles
