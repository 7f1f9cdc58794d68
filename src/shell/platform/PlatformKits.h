#pragma once

#include "core/data/enums/AccountEnums.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The phone's services, as far as the game needs them. A port implements these interfaces; DesktopKits.h has the
// stand-ins. Every handler is called on the main thread, in a later frame.

struct SignInResult
{
    // Empty unless somebody signed in.
    std::string UserID;
    // The platform's signed word that it signed `UserID` in, which the game server checks.
    std::string Proof;
    std::string Error;
    bool IsCancelled = false;
};

// One provider's sign-in.
class ISignInKit
{
public:
    using Handler = std::function<void(const SignInResult&)>;

    virtual ~ISignInKit() = default;
    virtual void Initialize() = 0;
    virtual bool IsReady() const = 0;
    virtual bool IsSignedIn() const = 0;
    // Asks the player.
    virtual void SignIn(Handler handler) = 0;
    // Renews the session of whoever is signed in, without asking.
    virtual void Refresh(Handler handler) = 0;
    // Answers the user, with a fresh proof, while that user's sign-in still holds; an empty user otherwise.
    virtual void CheckAuthorized(std::string userId, Handler handler) = 0;
    virtual void SignOut() = 0;
};

// Remote notifications. Once started, the device is subscribed, with sound and vibration, in the foreground too.
class IPushKit
{
public:
    struct Handlers
    {
        std::function<void(const std::string& text)> Opened;
        std::function<void(const std::string& playerId)> IdReported;
    };

    virtual ~IPushKit() = default;
    virtual void Start(std::string applicationId, Handlers handlers) = 0;
    virtual void SetTag(std::string name, std::string value) = 0;
    virtual void DeleteTag(const std::string& name) = 0;
    virtual void SetExternalUserId(std::string userId) = 0;
};

struct LocalNotification
{
    int ID = 0;
    int64_t DelaySeconds = 0;
    std::string Title;
    std::string Message;
    std::string Ticker;
    std::string LargeIcon;
    bool Sound = true;
    bool Vibration = true;
    bool Light = true;
};

class INotificationKit
{
public:
    virtual ~INotificationKit() = default;
    virtual void Schedule(LocalNotification notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
};

// Payments with real money, through the platform's own store.
class IPurchaseKit
{
public:
    enum class Outcome
    {
        Paid,
        Cancelled,
        Failed
    };
    struct Result
    {
        Outcome What = Outcome::Failed;
        // Of a payment: the store's signed word that this account paid for this product, which the game server
        // credits once.
        std::string Receipt;
    };
    using Handler = std::function<void(const Result&)>;

    virtual ~IPurchaseKit() = default;
    // The name that the game server knows the store by.
    virtual std::string StoreName() const = 0;
    // For the player with that account id.
    virtual void Buy(std::string productId, uint64_t accountId, Handler handler) = 0;
};

// One advertising network's rewarded video, shared by whoever shows one. Its events reach every subscriber.
class IRewardedVideoKit
{
public:
    struct Handlers
    {
        std::function<void()> Loaded;
        std::function<void(const std::string& message)> FailedToLoad;
        std::function<void()> Opening;
        std::function<void()> Rewarded;
        std::function<void()> Closed;
    };

    virtual ~IRewardedVideoKit() = default;
    virtual int Subscribe(Handlers handlers) = 0;
    virtual void Unsubscribe(int subscription) = 0;
    // Replaces the video that the kit holds.
    virtual void Load(std::string unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// The kits in use: the desktop's, until a port or a test replaces one.
struct PlatformKits
{
    static PlatformKits& Current();

    // For Google, Facebook and Apple.
    std::map<Enumerations::LoginPlatformType, std::shared_ptr<ISignInKit>> SignIn;
    std::shared_ptr<IPushKit> Push;
    std::shared_ptr<INotificationKit> Notifications;
    std::shared_ptr<IPurchaseKit> Purchases;
    // The first network's, which both advertising paths share, and the second network's.
    std::shared_ptr<IRewardedVideoKit> RewardedVideos;
    std::shared_ptr<IRewardedVideoKit> SecondNetworkVideos;
};
