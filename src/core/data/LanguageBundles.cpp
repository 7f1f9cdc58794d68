/*
 * Translates between a language, the name of its bundle and the code at the end of a picture's
 * name.
 */
#include "core/data/LanguageBundles.h"

#include "engine/runtime/Strings.h"

std::string LanguageBundles::Of(SupportedLanguage language)
{
    return std::string(kPrefix) + Strings::ToLower(EnumName(language));
}

std::optional<SupportedLanguage> LanguageBundles::Named(std::string_view bundle)
{
    if (!bundle.starts_with(kPrefix))
        return std::nullopt;
    const std::string_view code = bundle.substr(kPrefix.size());
    const std::optional<SupportedLanguage> language = ParseEnum<SupportedLanguage>(Strings::ToUpper(code));
    // Upper-casing would let "languages/JP" through as well, so the name is built again from the
    // result and must match exactly.
    return language && Of(*language) == bundle ? language : std::nullopt;
}

std::optional<SupportedLanguage> LanguageBundles::OfPicture(std::string_view name)
{
    const size_t underscore = name.rfind('_');
    if (underscore == std::string_view::npos || underscore == 0)
        return std::nullopt;
    return ParseEnum<SupportedLanguage>(name.substr(underscore + 1));
}
