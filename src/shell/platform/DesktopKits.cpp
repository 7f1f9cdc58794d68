#include "shell/platform/DesktopKits.h"

#include "core/app/GameInstance.h"
#include "engine/io/Crypto.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/SigningKey.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Template.h"
#include "shell/platform/Device.h"
#include "shell/platform/KitMessages.h"
#include "shell/platform/SignInDialog.h"

namespace
{
std::string UserKey(const std::string& provider)
{
    return "SignedIn" + provider;
}

std::string Signed(const std::string& text)
{
    return Strings::ToHex(Crypto::HmacSha256(SigningKey::Get(), text));
}

// The provider as the game server names it.
std::string ProofOf(const std::string& provider, const std::string& user)
{
    return user.empty() ? "" : Signed("identity\n" + Strings::ToLower(provider) + "\n" + user);
}

Routine CoAskForUser(std::string provider, ISignInKit::Handler handler)
{
    const auto dialog = Template::Require("SignInDialog")->Instantiate<SignInDialog>();
    const WindowResult<std::string> answer = dialog->Open(provider);
    co_await Until([=] { return !dialog || answer.IsDone(); });
    if (dialog)
        dialog->Owner().Destroy();

    const std::string user = answer.Value();
    if (!user.empty())
        KeyValueStore::Instance().SetString(UserKey(provider), user);
    handler({.UserID = user, .Proof = ProofOf(provider, user), .IsCancelled = user.empty()});
}

// The game stores the id at once, and would then take its first run for a later one.
Routine CoReportIdAfterStartUp(std::string playerId, std::function<void(const std::string&)> handler)
{
    co_await Until(GameInstance::IsInitialized);
    handler(playerId);
}
} // namespace

void DesktopPurchaseKit::Buy(std::string productId, uint64_t accountId, Handler handler)
{
    Result result{.What = Next};
    if (Next == Outcome::Paid)
    {
        constexpr size_t kOrderBytes = 12;
        const std::string order = Strings::ToHex(Crypto::RandomBytes(kOrderBytes));
        result.Receipt =
            order + "." + Signed("receipt\n" + order + "\n" + productId + "\n" + std::to_string(accountId));
    }
    Asked.push_back(std::move(productId));
    KitMessages::Post([handler, result] { handler(result); });
}

int DesktopRewardedVideoKit::Subscribe(Handlers handlers)
{
    mHandlers[++mLastSubscription] = std::move(handlers);
    return mLastSubscription;
}

void DesktopRewardedVideoKit::Each(const std::function<void(const Handlers&)>& call)
{
    for (const auto& [id, handlers] : std::map(mHandlers))
        call(handlers);
}

void DesktopRewardedVideoKit::Load(std::string unitId)
{
    Loads.push_back(std::move(unitId));
    mIsLoaded = false;
    KitMessages::Post([this, refuses = RefusesLoads] {
        mIsLoaded = !refuses;
        Each([&](const Handlers& handlers) {
            if (refuses && handlers.FailedToLoad)
                handlers.FailedToLoad("No video to show");
            else if (!refuses && handlers.Loaded)
                handlers.Loaded();
        });
    });
}

void DesktopRewardedVideoKit::Show()
{
    if (!mIsLoaded || !Presenter)
    {
        KitMessages::Post([this] {
            Each([](const Handlers& handlers) {
                if (handlers.Closed)
                    handlers.Closed();
            });
        });
        return;
    }
    mIsLoaded = false;
    KitMessages::Post([this] {
        Each([](const Handlers& handlers) {
            if (handlers.Opening)
                handlers.Opening();
        });
        Presenter(Seconds, [this](bool watched) {
            KitMessages::Post([this, watched] {
                Each([&](const Handlers& handlers) {
                    if (watched && handlers.Rewarded)
                        handlers.Rewarded();
                });
                Each([](const Handlers& handlers) {
                    if (handlers.Closed)
                        handlers.Closed();
                });
            });
        });
    });
}

PlatformKits& PlatformKits::Current()
{
    static PlatformKits kits = [] {
        using enum Enumerations::LoginPlatformType;
        PlatformKits desktop{.Push = std::make_shared<DesktopPushKit>(),
                             .Notifications = std::make_shared<DesktopNotificationKit>(),
                             .Purchases = std::make_shared<DesktopPurchaseKit>(),
                             .RewardedVideos = std::make_shared<DesktopRewardedVideoKit>(),
                             .SecondNetworkVideos = std::make_shared<DesktopRewardedVideoKit>()};
        for (const auto provider : {Google, Facebook, Apple})
            desktop.SignIn[provider] = std::make_shared<DesktopSignInKit>(EnumName(provider));
        return desktop;
    }();
    return kits;
}

void DesktopSignInKit::SignIn(Handler handler)
{
    KitMessages::Instance().Start(CoAskForUser(mProvider, std::move(handler)));
}

void DesktopSignInKit::Refresh(Handler handler)
{
    KitMessages::Post(
        [handler, user = User(), proof = ProofOf(mProvider, User())] { handler({.UserID = user, .Proof = proof}); });
}

void DesktopSignInKit::CheckAuthorized(std::string userId, Handler handler)
{
    const std::string user = IsSignedIn() && userId == User() ? userId : "";
    KitMessages::Post([handler, user, proof = ProofOf(mProvider, user)] { handler({.UserID = user, .Proof = proof}); });
}

void DesktopSignInKit::SignOut()
{
    KeyValueStore::Instance().DeleteKey(UserKey(mProvider));
}

std::string DesktopSignInKit::User() const
{
    return KeyValueStore::Instance().GetString(UserKey(mProvider));
}

void DesktopPushKit::Start(std::string applicationId, Handlers handlers)
{
    KitMessages::Instance().Start(
        CoReportIdAfterStartUp(Crypto::Md5Hex(applicationId + Device::UniqueId()), std::move(handlers.IdReported)));
}
