#include "engine/platform/DeviceLocale.h"

#include <unicode/uloc.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <locale.h>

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

std::string DeviceLocale::ShortDate(int year, int month, int day)
{
    // The dates of the locale that the environment names, or of the plain one when it names none or an unknown one.
    locale_t locale = newlocale(LC_TIME_MASK, "", nullptr);
    if (!locale)
        locale = newlocale(LC_TIME_MASK, "C", nullptr);
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    char text[64] = {};
    const size_t length = strftime_l(text, sizeof text, "%x", &date, locale);
    freelocale(locale);
    return std::string(text, length);
}
