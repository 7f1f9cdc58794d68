/*
 * Turns what the device reports into a supported language and country. A language code goes
 * through one table; only when the device gives no code is its preferred-language setting read,
 * which can also tell Chinese scripts apart. The result then has to be among the available
 * languages, or it becomes English. A country comes from whatever a `CountryPolled` handler
 * writes, parsed as a number or a name.
 */
#include "core/text/LocalizationUtility.h"

#include "engine/platform/DeviceLocale.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Strings.h"

#include <map>

namespace
{
using enum SupportedLanguage;

// Lower-cases the code first, so "KOR" finds "kor" and gives KR. "en" has no row: English is
// reached through the fallback, as is any code missing here.
SupportedLanguage FromLanguageCode(const std::string& code)
{
    static const std::map<std::string, SupportedLanguage> kLanguages{
        {"ko", KR},  {"kor", KR}, {"ja", JP},  {"jpn", JP}, {"fr", FR},  {"fre", FR}, {"fra", FR},
        {"es", ES},  {"spa", ES}, {"de", DE},  {"ger", DE}, {"deu", DE}, {"zh", CN},  {"chi", CN},
        {"zho", CN}, {"fa", PA},  {"per", PA}, {"fas", PA}, {"tr", TU},  {"tu", TU},  {"tur", TU},
        {"vi", VT},  {"vie", VT}, {"ar", AR},  {"ara", AR}, {"id", ID},  {"ind", ID}, {"ru", RU},
        {"rus", RU}, {"th", TH},  {"tha", TH}, {"pt", PT},  {"por", PT}};
    return ValueOr(kLanguages, Strings::ToLower(code), EN);
}

// This setting tells the two Chinese scripts apart, but selects neither plain Chinese nor Persian.
SupportedLanguage FromPreferredLanguage(const std::string& setting)
{
    static const std::map<std::string, SupportedLanguage> kChinese{
        {"zh_CN", CN}, {"zh_SG", CN}, {"zh_TW", TW}, {"zh_HK", TW}};
    // "zh_TW" is cut to "zh", which gives CN, and the full setting then picks TW. Without an
    // underscore the whole text is the code.
    const SupportedLanguage language = FromLanguageCode(setting.substr(0, setting.find('_')));
    if (language == CN)
        return ValueOr(kChinese, setting, EN);
    return language == PA ? EN : language;
}
} // namespace

void LocalizationUtility::SetAvailableLanguages(const std::vector<std::string>&)
{
    sAvailableLanguages = EnumValues<SupportedLanguage>();
}

bool LocalizationUtility::IsAvailable(SupportedLanguage language)
{
    return std::ranges::count(sAvailableLanguages, language) > 0;
}

SupportedLanguage LocalizationUtility::GetSystemDefaultLanguage()
{
    const std::string code = DeviceLocale::LanguageCode();
    // A device that reports "zh" as its code therefore gets CN, while a bare "zh" as the preferred
    // setting gives EN.
    const SupportedLanguage language =
        code.empty() ? FromPreferredLanguage(DeviceLocale::PreferredLanguage()) : FromLanguageCode(code);
    // Until `SetAvailableLanguages` runs only EN and KR are on offer, so "ja" gives EN.
    return IsAvailable(language) ? language : EN;
}

SupportedCountry LocalizationUtility::GetSystemDefaultCountry()
{
    std::string code;
    // The handler fills `code` by reference; with no handler it is parsed empty.
    CountryPolled(code);
    return ParseCountry(code);
}

SupportedCountry LocalizationUtility::ParseCountry(std::string_view text)
{
    // Numbers are tried before names and are cast without a lookup in the enum's entries.
    if (const std::optional<int> number = Strings::TryParse<int>(text))
        return static_cast<SupportedCountry>(*number);
    const EnumInfo::Entry* country = EnumInfoOf<SupportedCountry>().FindNameIgnoringCase(Strings::Trim(text));
    return country ? static_cast<SupportedCountry>(country->Value) : SupportedCountry::UNO;
}
