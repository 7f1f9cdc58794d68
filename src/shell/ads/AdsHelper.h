#pragma once

#include "core/containers/ComponentSingleton.h"
#include "engine/runtime/DateTime.h"

class IRewardedVideoKit;

// One source of rewarded videos on the second path, with its play-time gate and its outcome flags.
class RewardedVideoSource
{
public:
    RewardedVideoSource(std::string name, IRewardedVideoKit* (*kit)(), std::string settingKey);

    // Subscribes to the source's kit, and loads.
    void RequestRewardBasedVideoAd();
    void DestroyRewardBasedVideoAd();
    // Refused at once, by setting the error flag, within five minutes of the last completed view.
    void ShowRewardBasedVideo(Component& owner, int adId);
    bool IsPlayTimerCheck() const;
    bool Is_Waited() const { return Is_Succeed || Is_Error; }

    bool Is_Succeed = false;
    bool Is_Error = false;
    bool Is_Loaded = false;
    // Local time of the last completed view; none before the first.
    std::optional<DateTime> curPlayTime;
    // Hears the outcome of a video as it closes or fails, before the next load clears the flags.
    std::function<void(bool succeeded)> Outcome;

private:
    Routine CoShow();

    std::string mName;
    IRewardedVideoKit* (*mKit)();
    std::string mSettingKey;
    int mSubscription = 0;
    int mAdId = 0;
};

// Source 0, the first network's rewarded video, whose kit the first advertising path shares. It also holds a banner and
// an interstitial, which the desktop only keeps the state of: no screen shows either.
class AdmobManager : public RewardedVideoSource
{
public:
    AdmobManager();

    void RequestBanner();
    // These three act only on a banner that was requested.
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool isBannerRequested() const { return _isBannerRequested; }
    bool IsBannerShown() const { return mBannerShown; }

    void RequestInterstitial();
    // These two act only on a loaded interstitial.
    void ShowInterstitial();
    void DestroyInterstitial();
    bool HasInterstitial() const { return mInterstitialLoaded; }

private:
    bool _isBannerRequested = false;
    bool mBannerShown = false;
    bool mInterstitialLoaded = false;
};

// Source 1, the second network's rewarded video.
class FacebookManager : public RewardedVideoSource
{
public:
    FacebookManager();
};

// Shows a rewarded video from the first source that takes it; the caller polls for the outcome, which holds until the
// next show.
class AdsHelper : public ComponentSingleton<AdsHelper>
{
public:
    static void Describe(Members<AdsHelper>& m);

    void ButtonClick_AdsShowReward(int adId);
    void AdsShowReward(int adId);
    // Once every source has refused, the outcome is in, and failed.
    bool IsRewardAdWait() const;
    bool IsComplate() const;

    AdmobManager& Admob() { return mAdmob; }
    RewardedVideoSource& Source(int index)
    {
        return index == 0 ? static_cast<RewardedVideoSource&>(mAdmob) : static_cast<RewardedVideoSource&>(mFacebook);
    }
    int Switch() const { return _switch; }

private:
    void OnUpdate() override;
    void OnDestroy() override;

    int _switch = 0;
    std::optional<bool> mOutcome;
    AdmobManager mAdmob;
    FacebookManager mFacebook;
};

// Asks for its source's ads as the scene that holds it starts.
class Ctrl_AdMob : public Component
{
public:
    enum class AdSystems
    {
        none,
        Manager,
        InterstitialOnly,
        BannerOnly,
        RewardOnly
    };

    static void Describe(Members<Ctrl_AdMob>& m);
    void ButtonClick_AdsShowReward() { AdsHelper::Instance().Source(0).ShowRewardBasedVideo(*this, 0); }

    AdSystems adSystem = AdSystems::RewardOnly;

protected:
    void OnCreate() override;
    virtual int SourceIndex() const { return 0; }
};

class Ctrl_Facebook : public Ctrl_AdMob
{
public:
    static void Describe(Members<Ctrl_Facebook>& m);

private:
    int SourceIndex() const override { return 1; }
};
ENUM_NAMES(Ctrl_AdMob::AdSystems, none, Manager, InterstitialOnly, BannerOnly, RewardOnly)
