/*
 * Connects the game's platform object to the current kits for sign-in and push messages. Start-up
 * initializes the Google and Facebook kits and then polls them until both are ready. Login hands
 * out a shared callback at once, and the kit's answer fills it in, possibly much later. Tags and
 * the external user id go straight to the push kit.
 */
#include "shell/platform/GlobalPlatform.h"

#include "core/app/GameInstance.h"
#include "core/text/StringConstants.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Time.h"
#include "shell/platform/PlatformKits.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"

namespace
{
using enum Enumerations::LoginPlatformType;

ISignInKit& Kit(Enumerations::LoginPlatformType type)
{
    return *PlatformKits::Current().SignIn.at(type);
}

void SetupPush()
{
    const auto logOpened = [](const std::string& text) { Debug::LogWarning("Notification opened: " + text); };
    const auto storeId = [](const std::string& playerId) {
        GameInstance::OptionSave().PushPlayerID = playerId;
        GameInstance::OptionSave().Save();
    };
    PlatformKits::Current().Push->Start(Settings::Get("push.application_id"), {logOpened, storeId});
}

void ResumeOrSignIn(ISignInKit& kit, Shared<SocialLoginCallback> callback)
{
    const auto complete = [callback](const SignInResult& result) {
        if (!result.Error.empty())
            Debug::LogError(result.Error);
        // Success rests on the user id alone: a cancelled sign-in is reported with an empty id,
        // whatever else the result holds, and an error is only logged. The proof is stored before
        // SetID, so that it is already in place when the id is reported.
        const std::string userId = result.IsCancelled ? "" : result.UserID;
        callback->Proof = result.Proof;
        callback->SetID(!userId.empty(), userId);
    };
    // An existing session is refreshed instead of asking the player again; both ways end in the
    // same completion.
    kit.IsSignedIn() ? kit.Refresh(complete) : kit.SignIn(complete);
}

void SignInWithApple(Shared<SocialLoginCallback> callback)
{
    Kit(Apple).SignIn([callback](const SignInResult& result) {
        // Here an error fails the sign-in even if an id came with it, and the player is told by a
        // toast.
        if (result.Error.empty() && !result.UserID.empty())
        {
            callback->Proof = result.Proof;
            return callback->SetID(true, result.UserID);
        }
        callback->Done(false);
        ToastManager::Show("Apple Login Failed");
    });
}

void LoginWithApple(const std::string& userId, Shared<SocialLoginCallback> callback)
{
    if (userId.empty())
        return SignInWithApple(callback);
    Kit(Apple).CheckAuthorized(userId, [userId, callback](const SignInResult& result) {
        // An answer for another user, or for none, falls back to a full sign-in with the same
        // callback, so the caller sees one outcome however many steps it took.
        if (result.UserID != userId)
            return SignInWithApple(callback);
        callback->Proof = result.Proof;
        callback->SetID(true, userId);
    });
}
} // namespace

Routine GlobalPlatform::InitializePlatform()
{
    SetupPush();
    Kit(Google).Initialize();
    Kit(Facebook).Initialize();
    OfferEveryLanguage();
    co_await Start(CoWaitInitializePlatform());
}

// It runs on the platform object, which a restart leaves alone: the popup returns until the kits are ready.
Routine GlobalPlatform::CoWaitInitializePlatform()
{
    // The unscaled clock keeps counting while game time is slowed or paused. The start is not
    // reset after the popup, so once the limit has passed, each further pass that finds a kit
    // unready leads to the popup again.
    const double startTime = Time::PreciseUnscaledNow();
    for (bool isReady = false; !isReady;)
    {
        if (Time::PreciseUnscaledNow() - startTime > LIMIT_TIME_WAIT_INIT_PLATFORM)
        {
            co_await PopupManager::Instance()
                ->Open()
                .SetSample(StringConstants::WARNING, StringConstants::UNKNOWNERROR_DESCRIPTION)
                .AsyncResult();
            GameInstance::Get()->Restart();
        }
        isReady = Kit(Google).IsReady() && Kit(Facebook).IsReady();
        // This also waits on the pass that finds both kits ready, so start-up takes at least one
        // frame.
        co_await NextFrame();
    }
}

std::vector<ZidAvezedizAver::LoginType> GlobalPlatform::GetSupportedLoginTypes() const
{
    return {Guest, Google, Facebook};
}

Shared<SocialLoginCallback> GlobalPlatform::Login(LoginType type, std::string userId)
{
    if (type == Guest)
        return GuestLogin();

    // The callback is shared because the kit's handler may still need it after this method has
    // returned. A type without a branch below fails immediately, and the caller receives a
    // callback that is already done.
    const auto callback = MakeShared<SocialLoginCallback>();
    if (type == Google || type == Facebook)
        ResumeOrSignIn(Kit(type), callback);
    else if (type == Apple)
        LoginWithApple(userId, callback);
    else
        callback->Done(false);
    return callback;
}

void GlobalPlatform::LogOut(LoginType)
{
    for (const LoginType provider : {Google, Facebook})
    {
        if (Kit(provider).IsSignedIn())
            Kit(provider).SignOut();
    }
}

void GlobalPlatform::SendTag(std::string_view key, std::string_view value)
{
    PlatformKits::Current().Push->SetTag(std::string(key), std::string(value));
}

void GlobalPlatform::DeleteTag(std::string_view key)
{
    PlatformKits::Current().Push->DeleteTag(std::string(key));
}

void GlobalPlatform::SetExternalUserId(std::string_view userId)
{
    PlatformKits::Current().Push->SetExternalUserId(std::string(userId));
}

Routine EditorPlatform::InitializePlatform()
{
    OfferEveryLanguage();
    // With no kits to wait for, the routine ends at once; the co_return is what makes this
    // function a coroutine.
    co_return;
}
