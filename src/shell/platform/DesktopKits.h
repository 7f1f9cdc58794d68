#pragma once

#include "shell/platform/PlatformKits.h"

// Asks for a user id in a small dialog, and remembers who signed in. Its proofs are signed with the `SigningKey`, which
// the development server checks them with.
class DesktopSignInKit : public ISignInKit
{
public:
    explicit DesktopSignInKit(std::string provider) : mProvider(std::move(provider)) {}

    void Initialize() override { mIsReady = true; }
    bool IsReady() const override { return mIsReady; }
    bool IsSignedIn() const override { return !User().empty(); }
    void SignIn(Handler handler) override;
    void Refresh(Handler handler) override;
    void CheckAuthorized(std::string userId, Handler handler) override;
    void SignOut() override;

private:
    std::string User() const;

    std::string mProvider;
    bool mIsReady = false;
};

// Only records what it is told.
class DesktopPushKit : public IPushKit
{
public:
    void Start(std::string applicationId, Handlers handlers) override;
    void SetTag(std::string name, std::string value) override { Tags[std::move(name)] = std::move(value); }
    void DeleteTag(const std::string& name) override { Tags.erase(name); }
    void SetExternalUserId(std::string userId) override { ExternalUserId = std::move(userId); }

    std::map<std::string, std::string> Tags;
    std::string ExternalUserId;
};

// Answers as a store would, with the outcome that it is set to, and records what it was asked. A payment's receipt is
// signed like a sign-in's proof.
class DesktopPurchaseKit : public IPurchaseKit
{
public:
    std::string StoreName() const override { return "desktop"; }
    void Buy(std::string productId, uint64_t accountId, Handler handler) override;

    Outcome Next = Outcome::Paid;
    std::vector<std::string> Asked;
};

// A video is a short countdown on the whole screen that the player may close early; it answers on later frames, and
// can be set to have no video to give.
class DesktopRewardedVideoKit : public IRewardedVideoKit
{
public:
    int Subscribe(Handlers handlers) override;
    void Unsubscribe(int subscription) override { mHandlers.erase(subscription); }
    void Load(std::string unitId) override;
    bool IsLoaded() const override { return mIsLoaded; }
    void Show() override;

    bool RefusesLoads = false;
    float Seconds = 3;
    std::vector<std::string> Loads;
    // Plays the countdown and answers whether it ran to its end; the screen that draws it sets this.
    static inline std::function<void(float seconds, std::function<void(bool watched)> done)> Presenter;

private:
    void Each(const std::function<void(const Handlers&)>& call);

    std::map<int, Handlers> mHandlers;
    int mLastSubscription = 0;
    bool mIsLoaded = false;
};

// Keeps the schedule, and shows nothing.
class DesktopNotificationKit : public INotificationKit
{
public:
    void Schedule(LocalNotification notification) override { Scheduled[notification.ID] = notification; }
    void Cancel(int id) override { Scheduled.erase(id); }
    void CancelAll() override { Scheduled.clear(); }

    std::map<int, LocalNotification> Scheduled;
};
