/*
 * Holds what platforms share: addresses built on the subclass's root address, the store's name,
 * and a guest login that is complete when returned. A login result stores its values before it is
 * marked done, so a routine that waits on it finds them set.
 */
#include "shell/platform/ZidAvezedizAver.h"

#include "core/assets/BundleDownload.h"
#include "core/text/LocalizationUtility.h"
#include "engine/platform/Settings.h"
#include "shell/platform/Device.h"

void SocialLoginCallback::SetID(bool success, std::string userId)
{
    UserID = std::move(userId);
    Done(success);
}

void SocialLoginCallback::Done(bool success)
{
    IsSucceeded = success;
    mIsDone = true;
}

SupportedLanguage ZidAvezedizAver::GetInitialLanguage()
{
    return LocalizationUtility::GetSystemDefaultLanguage();
}

std::string ZidAvezedizAver::TermsUrl() const
{
    return BundleDownload::Address(RootCdnUrl(), "_Terms");
}

std::string ZidAvezedizAver::ServerListUrl() const
{
    return BundleDownload::Address(RootCdnUrl(), "serverlist.json");
}

std::string ZidAvezedizAver::GetStoreName() const
{
    // Neither system gives an empty name, which a subclass can override.
    if (Device::IsIos())
        return "apple";
    return Device::IsAndroid() ? "google" : "";
}

std::string ZidAvezedizAver::AssetHost()
{
    return Settings::Get("servers.assets");
}

void ZidAvezedizAver::OfferEveryLanguage()
{
    std::vector<std::string> names;
    std::ranges::transform(EnumValues<SupportedLanguage>(), std::back_inserter(names), EnumName<SupportedLanguage>);
    LocalizationUtility::SetAvailableLanguages(names);
}

Shared<SocialLoginCallback> ZidAvezedizAver::GuestLogin()
{
    const auto callback = MakeShared<SocialLoginCallback>();
    // A guest succeeds with an empty id, so callers must not take an empty id for a failure.
    callback->SetID(true, "");
    return callback;
}
