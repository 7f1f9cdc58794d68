#include "engine/platform/DeviceLocale.h"

#include <unicode/uloc.h>

#include <cstdlib>
#include <cstring>

namespace
{
// The first of the variables that is set, up to its encoding or its second choice.
std::string LocaleFrom(std::initializer_list<const char*> variables)
{
    for (const char* variable : variables)
        if (const char* value = std::getenv(variable); value && *value)
        {
            const std::string name(value, std::strcspn(value, ".@:"));
            return name == "C" || name == "POSIX" ? "" : name;
        }
    return {};
}

std::string DefaultLocale()
{
    return LocaleFrom({"LC_ALL", "LC_MESSAGES", "LANG"});
}
} // namespace

std::string DeviceLocale::LanguageCode()
{
    const std::string locale = DefaultLocale();
    return locale.substr(0, locale.find('_'));
}

std::string DeviceLocale::CountryCode()
{
    const std::string locale = DefaultLocale();
    return locale.empty() ? "" : uloc_getISO3Country(locale.c_str());
}

std::string DeviceLocale::PreferredLanguage()
{
    return LocaleFrom({"LANGUAGE"});
}
