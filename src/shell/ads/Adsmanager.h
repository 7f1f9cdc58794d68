#pragma once

#include "core/containers/ComponentSingleton.h"
#include "core/data/records/PromotionProtos.h"
#include "core/state/StoreData.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"

class Button;
struct Sprite;
class Image;
class Label;

// Keeps a rewarded video of the first network loaded, and loads the next after each close. A failed load is tried
// again after a pause that grows with each failure.
class Adsmanager : public ComponentSingleton<Adsmanager>
{
public:
    static void Describe(Members<Adsmanager>& m);

    void InitAds();
    void Init_AdMobRewardAds(std::string androidUnitId, std::string iosUnitId);
    void Add_AdsTestDeviceIDs(const std::vector<std::string>& ids);
    void Add_AdsTestDeviceIDs(const std::string& id);
    bool isVideoAdsAble() const;
    // The callback hears whether the reward was earned; a later show replaces it.
    void ShowRewardedAds(std::function<void(bool)> callback);
    void ShowRewardAds();
    void RequestRewarded();

    int RewardedRequestsTry = 0;
    // The pause before the next load after this many failures.
    static float RetryDelay(int failures);

private:
    void RewardedDone();
    void OnDestroy() override;
    Routine CoRetry(float seconds);

    std::string VideoAdUnitId;
    std::vector<std::string> AdsTestDeviceIDs;
    std::function<void(bool)> RewardAdsCompleted;
    bool isVideoShowComplete = false;
    int mSubscription = 0;
    RoutineHandle mRetry;
};

// A group of advertisement rewards in the summon store: watch a video, then claim what the server grants.
class AdsListCell : public Recycling::CellOf<Shared<ProtoData::AdsRewardGroupProto>>
{
public:
    static void Describe(Members<AdsListCell>& m);

    void UpdateContent(const Shared<ProtoData::AdsRewardGroupProto>& group) override;
    void CheckDateAndTime();
    void OnClickSummon();
    void RequestReward() { Start(CoRequestReward()); }

private:
    void OnUpdate() override;
    void ShowReady();
    DateTime RetryTime() const;
    Routine CoWaitShopAdBuy();
    Routine CoRequestReward();
    // Stores the group's waiting time and adds `watched` to its views.
    void StoreRewardInfo(uint64_t groupId, DateTime retryTime, int watched);

    Shared<ProtoData::AdsRewardGroupProto> mAdsProto;
    Shared<AdRewardInfo> mRewardInfo;
    bool PossibleRequest = false;
    bool ShowPopup = false;
    bool ShowAdsNotReadyPopup = false;
    Ref<Label> mNameText;
    Ref<Label> mDescription;
    Ref<Label> mText_ItemCount;
    Ref<Label> mText_Time;
    Ref<Label> mText_ButtonName;
    Ref<Object> mDescription2;
    Ref<Object> mIconImage;
    Ref<Object> mIconImage2;
    Ref<Object> mPlus;
    Ref<Object> mViewIcon;
    Ref<Image> mBackgroundImage;
    Ref<Button> ButtonSummon;
    std::shared_ptr<Sprite> SpriteBGBP;
    std::shared_ptr<Sprite> SpriteBGResource;
};

// The advertisement groups that the store lists, filled as it shows.
class AdsRewardScrollView : public Recycling::RecyclingList<Shared<ProtoData::AdsRewardGroupProto>>
{
private:
    void OnEnable() override;
};
