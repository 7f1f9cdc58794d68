#pragma once

#include "core/data/enums/SupportedLanguage.h"
#include "core/text/SupportedCountry.h"
#include "engine/runtime/Event.h"

// The languages on offer, and the device's own language and country.
class LocalizationUtility
{
public:
    // Makes every language available, whatever the names.
    static void SetAvailableLanguages(const std::vector<std::string>& names);
    static bool IsAvailable(SupportedLanguage language);

    // English when the device's language is unknown or not available.
    static SupportedLanguage GetSystemDefaultLanguage();
    static SupportedCountry GetSystemDefaultCountry();
    // The platform sets it to the country that the device has reported.
    static inline Event<std::string&> CountryPolled;
    // A country's name in any letter case, or its number; `UNO` for anything else.
    static SupportedCountry ParseCountry(std::string_view text);

private:
    static inline std::vector<SupportedLanguage> sAvailableLanguages{SupportedLanguage::EN, SupportedLanguage::KR};
};
