#pragma once

#include "core/analytics/IPlatformPushTags.h"
#include "shell/platform/ZidAvezedizAver.h"

// The platform object of the running game, on top of the `PlatformKits`.
class GlobalPlatform : public ZidAvezedizAver, public IPlatformPushTags
{
public:
    Routine InitializePlatform() override;
    std::string GetNameForDebug() const override { return "Global"; }
    std::string RootCdnUrl() const override { return AssetHost(); }
    std::vector<LoginType> GetSupportedLoginTypes() const override;
    Shared<SocialLoginCallback> Login(LoginType type, std::string userId) override;
    // Signs out of Google and of Facebook, whichever is named.
    void LogOut(LoginType type) override;

    void SendTag(std::string_view key, std::string_view value) override;
    void DeleteTag(std::string_view key) override;
    void SetExternalUserId(std::string_view userId) override;

    // Seconds that the start-up waits for the sign-in services before it says so and restarts.
    static constexpr double LIMIT_TIME_WAIT_INIT_PLATFORM = 5;

private:
    Routine CoWaitInitializePlatform();
};

// For development builds; it starts as the global one does.
class DevPlatform : public GlobalPlatform
{
};

// A platform without services: everybody is a guest.
class EditorPlatform : public ZidAvezedizAver, public IPlatformPushTags
{
public:
    Routine InitializePlatform() override;
    std::string GetNameForDebug() const override { return "Editor"; }
    std::string RootCdnUrl() const override { return AssetHost(); }
    std::vector<LoginType> GetSupportedLoginTypes() const override { return {LoginType::Guest}; }
    Shared<SocialLoginCallback> Login(LoginType, std::string) override { return GuestLogin(); }
    void LogOut(LoginType) override {}

    void SendTag(std::string_view, std::string_view) override {}
    void SetExternalUserId(std::string_view) override {}
};
