/*
 * Plays a rewarded video from source 0, or from source 1 when the first refuses. A control
 * component in the scene subscribes its source and starts the load; a later show waits for that
 * load in a routine. Kit events set the source's flags and call its Outcome, while AdsHelper also
 * reads the flags in its update, and the first answer settles mOutcome. Closing a video requests
 * the next one, so its result has to be passed on before that.
 */
#include "shell/ads/AdsHelper.h"

#include "core/log/Debug.h"
#include "engine/platform/Settings.h"
#include "shell/platform/PlatformKits.h"

REGISTER_COMPONENT(AdsHelper);
REGISTER_COMPONENT(Ctrl_AdMob);
REGISTER_COMPONENT(Ctrl_Facebook);

namespace
{
// A source shows no second video this soon after one was watched to its end.
constexpr double kGateMinutes = 5;
} // namespace

// Takes a function that fetches the kit, not the kit itself, so the kit is looked up at each use
// and may be null.
RewardedVideoSource::RewardedVideoSource(std::string name, IRewardedVideoKit* (*kit)(), std::string settingKey)
    : mName(std::move(name)), mKit(kit), mSettingKey(std::move(settingKey))
{
}

AdmobManager::AdmobManager()
    : RewardedVideoSource(
          "AdmobManager", [] { return PlatformKits::Current().RewardedVideos.get(); }, "ads.second_path_rewarded_unit")
{
}

void AdmobManager::RequestBanner()
{
    _isBannerRequested = true;
    mBannerShown = true;
}

void AdmobManager::ShowBanner()
{
    if (_isBannerRequested)
        mBannerShown = true;
}

void AdmobManager::HideBanner()
{
    if (_isBannerRequested)
        mBannerShown = false;
}

void AdmobManager::DestroyBanner()
{
    if (_isBannerRequested)
        _isBannerRequested = mBannerShown = false;
}

void AdmobManager::RequestInterstitial()
{
    // No load takes place: the request alone marks the interstitial as loaded.
    mInterstitialLoaded = true;
}

void AdmobManager::ShowInterstitial()
{
    if (mInterstitialLoaded)
        Debug::Log("Interstitial should appear!!");
}

void AdmobManager::DestroyInterstitial()
{
    mInterstitialLoaded = false;
}

FacebookManager::FacebookManager()
    : RewardedVideoSource(
          "FbManager", [] { return PlatformKits::Current().SecondNetworkVideos.get(); }, "ads.second_network_placement")
{
}

void RewardedVideoSource::DestroyRewardBasedVideoAd()
{
    Is_Loaded = false;
    Debug::Log(mName + " releases its rewarded video");
    // Zero stands for no subscription; ShowRewardBasedVideo refuses on it.
    if (IRewardedVideoKit* kit = mKit(); kit && mSubscription != 0)
        kit->Unsubscribe(std::exchange(mSubscription, 0));
}

void RewardedVideoSource::RequestRewardBasedVideoAd()
{
    // Dropping the old subscription first keeps one video's events from arriving twice.
    DestroyRewardBasedVideoAd();
    IRewardedVideoKit* kit = mKit();
    if (!kit)
        return;
    Is_Error = Is_Succeed = false;
    mSubscription = kit->Subscribe({
        .Loaded =
            [this] {
                Is_Loaded = true;
                Is_Error = Is_Succeed = false;
            },
        .FailedToLoad =
            [this](const std::string& message) {
                Debug::Log(mName + " failed to load: " + message);
                Is_Error = true;
                if (Outcome)
                    Outcome(false);
            },
        .Opening = [] {},
        .Rewarded =
            [this] {
                Is_Succeed = true;
                // The five-minute gate counts from the reward, not from the closing of the video.
                curPlayTime = DateTime::Now();
            },
        .Closed =
            [this] {
                // Set even after a reward, so that a video closed early also counts as answered.
                // Success is told by Is_Succeed, which is what Outcome receives.
                Is_Error = true;
                if (Outcome)
                    Outcome(Is_Succeed);
                RequestRewardBasedVideoAd();
            },
    });
    kit->Load(Settings::Get(mSettingKey));
}

// Whole minutes since the last completed view, however many hours they make.
bool RewardedVideoSource::IsPlayTimerCheck() const
{
    if (!curPlayTime)
        return true;
    const TimeSpan since = DateTime::Now() - *curPlayTime;
    // Four minutes after a view the gate is shut, at five it opens. A clock that was set back
    // gives a negative span, which opens it too.
    return since.TotalMinutes() < 0 || since.TotalMinutes() >= kGateMinutes;
}

void RewardedVideoSource::ShowRewardBasedVideo(Component& owner, int adId)
{
    mAdId = adId;
    if (!IsPlayTimerCheck())
    {
        Is_Error = true;
        return;
    }
    if (!mKit() || mSubscription == 0)
    {
        // Nothing was requested of this source: an error of the source, so that the next one is tried.
        Is_Error = true;
        return;
    }
    owner.Start(CoShow());
}

// A load that failed meanwhile shows nothing.
Routine RewardedVideoSource::CoShow()
{
    // Testing the error as well ends the wait when the load fails.
    while (!Is_Loaded && !Is_Error)
        co_await NextFrame();
    if (Is_Loaded && !Is_Error)
        mKit()->Show();
}

void AdsHelper::Describe(Members<AdsHelper>& m)
{
    m.Optional(NAMED(_switch));
}

void AdsHelper::ButtonClick_AdsShowReward(int adId)
{
    _switch = 0;
    mOutcome.reset();
    AdsShowReward(adId);
}

void AdsHelper::AdsShowReward(int adId)
{
    while (_switch < 2)
    {
        RewardedVideoSource& source = Source(_switch);
        // With two sources, 1 - _switch is the other one: 0 gives 1, and 1 gives 0. Silencing it
        // keeps its late events out of this show.
        Source(1 - _switch).Outcome = nullptr;
        source.Outcome = [this](bool succeeded) {
            if (!mOutcome)
                mOutcome = succeeded;
        };
        source.ShowRewardBasedVideo(*this, adId);
        // A refusal sets the error flag before the call returns, so the next source can be tried
        // at once. After a source has taken the show, a later failure ends it as failed without
        // trying the other.
        if (!(source.Is_Waited() && source.Is_Error))
            return;
        source.Outcome = nullptr;
        ++_switch;
    }
    // Both sources refused and _switch is 2; setting the outcome here lets the polling caller
    // stop.
    mOutcome = false;
}

// The outcome is taken as soon as the source reports it, before its next load clears the flags.
void AdsHelper::OnUpdate()
{
    if (mOutcome || _switch >= 2)
        return;
    const RewardedVideoSource& source = Source(_switch);
    if (source.Is_Waited())
        mOutcome = source.Is_Succeed;
}

void AdsHelper::OnDestroy()
{
    // The kits' handlers capture the sources, which are members of this object, so they are
    // unsubscribed before it goes.
    mAdmob.DestroyRewardBasedVideoAd();
    mFacebook.DestroyRewardBasedVideoAd();
}

bool AdsHelper::IsRewardAdWait() const
{
    // True means that an outcome is in, good or bad, not that one is still awaited.
    return mOutcome.has_value();
}

bool AdsHelper::IsComplate() const
{
    return mOutcome.value_or(false);
}

void Ctrl_AdMob::Describe(Members<Ctrl_AdMob>& m)
{
    m.Optional(NAMED(adSystem)).Action(NAMED(ButtonClick_AdsShowReward));
}

void Ctrl_AdMob::OnCreate()
{
    AdsHelper& helper = AdsHelper::Instance();
    // RewardOnly loads the video of the component's own source. Manager requests both banner and
    // interstitial, the two single settings one each, and none requests nothing.
    if (adSystem == AdSystems::RewardOnly)
        return helper.Source(SourceIndex()).RequestRewardBasedVideoAd();
    // The second network offers no banner or interstitial.
    if (SourceIndex() != 0)
        return;
    if (adSystem == AdSystems::Manager || adSystem == AdSystems::BannerOnly)
        helper.Admob().RequestBanner();
    if (adSystem == AdSystems::Manager || adSystem == AdSystems::InterstitialOnly)
        helper.Admob().RequestInterstitial();
}

void Ctrl_Facebook::Describe(Members<Ctrl_Facebook>& m)
{
    m.Base<Ctrl_AdMob>();
}

// What the general store asks of the second path.
