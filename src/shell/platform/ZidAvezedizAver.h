#pragma once

#include "core/data/enums/AccountEnums.h"
#include "core/data/enums/SupportedLanguage.h"
#include "engine/scene/Object.h"

// The result of one platform login; a routine can wait on it. When it is completed twice, the last call wins.
class SocialLoginCallback
{
public:
    bool IsDone() const { return mIsDone; }
    void SetID(bool success, std::string userId);
    void Done(bool success);

    bool IsSucceeded = false;
    std::string UserID;
    // The platform's proof of the sign-in, for the game server; none for a guest.
    std::string Proof;

private:
    bool mIsDone = false;
};

// The platform object, `GameInstance::Platform()`: logins, the asset host's address and the store's name.
class ZidAvezedizAver : public Component
{
public:
    using LoginType = Enumerations::LoginPlatformType;

    static SupportedLanguage GetInitialLanguage();

    virtual Routine InitializePlatform() = 0;
    virtual std::string GetNameForDebug() const = 0;
    virtual std::string RootCdnUrl() const = 0;
    virtual bool ShowTerms() const { return true; }
    virtual std::string TermsUrl() const;
    virtual std::string ServerListUrl() const;
    virtual std::vector<LoginType> GetSupportedLoginTypes() const = 0;
    // `userId` is that of the last stored login, or empty.
    virtual Shared<SocialLoginCallback> Login(LoginType type, std::string userId) = 0;
    virtual void LogOut(LoginType type) = 0;
    virtual std::string GetStoreName() const;

    // Null when this platform lacks that optional interface.
    template <class T>
    T* GetAs()
    {
        return dynamic_cast<T*>(this);
    }
    template <class T>
    bool IsImplemented()
    {
        return GetAs<T>() != nullptr;
    }

protected:
    static std::string AssetHost();
    static void OfferEveryLanguage();
    static Shared<SocialLoginCallback> GuestLogin();
};
