#pragma once

#include <string>

// What the operating system says about the player's language and whereabouts. Each is empty when it is not known.
namespace DeviceLocale
{
// Of the default locale, such as "ko".
std::string LanguageCode();
// Of the default locale, in three letters, such as "KOR".
std::string CountryCode();
// The first of the interface languages that the player prefers, such as "zh_TW".
std::string PreferredLanguage();
// A calendar day in the locale's short form of a date, such as "12/30/26".
std::string ShortDate(int year, int month, int day);
} // namespace DeviceLocale
