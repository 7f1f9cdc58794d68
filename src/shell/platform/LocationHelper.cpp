/*
 * Answers with a country code, from a web service or, when that is skipped or fails, from a table
 * keyed by the device's language. The caller gets a pending result straight away, and a coroutine
 * started on the network manager completes it, once on either path. A failed lookup is logged but
 * not passed on, so the caller cannot tell a guess from an answer.
 */
#include "shell/platform/LocationHelper.h"

#include "core/log/Debug.h"
#include "engine/io/Http.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Time.h"
#include "net/NetworkManager.h"

namespace
{
constexpr double kTimeoutSeconds = 5;

std::string FallbackCountry()
{
    // A language of several countries stands for one of them, so "en" gives "US" and "pt" gives
    // "PT".
    static const std::map<std::string, std::string> kCountryCodes = {
        {"af", "ZA"}, {"ar", "SA"}, {"eu", "ES"}, {"ca", "ES"}, {"es", "ES"}, {"be", "BY"}, {"bg", "BG"}, {"zh", "CN"},
        {"cs", "CZ"}, {"da", "DK"}, {"nl", "NL"}, {"en", "US"}, {"et", "EE"}, {"fo", "FO"}, {"fi", "FI"}, {"fr", "FR"},
        {"de", "DE"}, {"el", "GR"}, {"he", "IL"}, {"hu", "HU"}, {"is", "IS"}, {"id", "ID"}, {"it", "IT"}, {"ja", "JP"},
        {"ko", "KR"}, {"lv", "LV"}, {"lt", "LT"}, {"no", "NO"}, {"nb", "NO"}, {"nn", "NO"}, {"pl", "PL"}, {"pt", "PT"},
        {"ro", "RO"}, {"ru", "RU"}, {"sr", "RS"}, {"hr", "RS"}, {"sk", "SK"}, {"sl", "SI"}, {"sv", "SE"}, {"th", "TH"},
        {"tr", "TR"}, {"uk", "UA"}, {"vi", "VN"}};
    return ValueOr(kCountryCodes, DeviceLocale::LanguageCode(), "US");
}

Routine CoLookUp(bool skipWebRequest, WindowResult<std::string> result)
{
    if (!skipWebRequest)
    {
        const HttpRequest request = HttpRequest::Get(Settings::Get("servers.location") + "/line/?fields=2");
        const double deadline = Time::PreciseUnscaledNow() + kTimeoutSeconds;
        // Ends at the answer or at the deadline, whichever comes first; unscaled time keeps the
        // five seconds real whatever the game's speed.
        co_await Until([&] { return request.IsDone() || Time::PreciseUnscaledNow() >= deadline; });
        if (request.IsSuccess())
        {
            // A line break left in the body would become part of the code.
            result.Done(Strings::Replace(request.Body(), "\n", ""));
            co_return;
        }
        Debug::LogError("Could Not Fetch Nation ID calling fallback");
    }
    result.Done(FallbackCountry());
}
} // namespace

WindowResult<std::string> LocationHelper::GetNationCode(bool skipWebRequest)
{
    const auto result = WindowResult<std::string>::Create();
    NetworkManager::Instance().Start(CoLookUp(skipWebRequest, result));
    return result;
}
