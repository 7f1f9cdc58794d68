/*
 * Runs the first advertising path, from loading a rewarded video to granting its goods. InitAds
 * comes first: it subscribes to the kit and starts a load, failed loads are retried after growing
 * waits, and a closed video reports its result and loads the next. A click on a cell shows the
 * video, whose callback only sets a mark on the cell; the cell's update turns the mark into a
 * notice or a server request. The answer changes the user's goods and the group's record, and that
 * record drives the countdown, the button and the remaining count.
 */
#include "shell/ads/Adsmanager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AppTracker.h"
#include "core/data/records/ItemProto.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/StoreMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "shell/platform/PlatformKits.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(Adsmanager);
REGISTER_COMPONENT(AdsListCell);
REGISTER_COMPONENT(AdsRewardScrollView);

using OptionalParts::Show;
using OptionalParts::ShowText;

namespace
{
constexpr uint64_t kBattlePointGroup = 1;
constexpr uint64_t kResourceGroup = 2;
constexpr int kBattlePoints = 304001;
constexpr int kGold = 301001;
constexpr int kGem = 302001;
constexpr int kTextResourceName = 3380;
constexpr int kTextResourceDescription = 3381;
constexpr int kTextRewardTitle = 3382;
constexpr int kTextAdsNotFinished = 700304;
constexpr int kTextAdsNotReady = 650119;
constexpr float kFirstRetrySeconds = 5;
constexpr float kLongestRetrySeconds = 300;

IRewardedVideoKit* Kit()
{
    return PlatformKits::Current().RewardedVideos.get();
}

UserData& User()
{
    return *DataManager::UserData();
}

int LimitOf(const ProtoData::AdsRewardGroupProto& group)
{
    // The limit is stored as text; text that does not parse as a number counts as 0.
    return Strings::TryParse<int>(group.LimitCount).value_or(0);
}

// Whole hours, however many days they make.
std::string Clock(TimeSpan left)
{
    // A moment already past shows as zero. 90061 seconds give 25:01:01.
    const int64_t seconds = std::max<int64_t>(0, static_cast<int64_t>(left.TotalSeconds()));
    return Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
} // namespace

void Adsmanager::Describe(Members<Adsmanager>& m)
{
    m.Optional(NAMED(RewardedRequestsTry));
}

void Adsmanager::InitAds()
{
    Add_AdsTestDeviceIDs(Strings::Split(Settings::Get("ads.test_devices"), ','));
    Init_AdMobRewardAds(Settings::Get("ads.rewarded_unit_android"), Settings::Get("ads.rewarded_unit_ios"));
}

void Adsmanager::Init_AdMobRewardAds(std::string androidUnitId, std::string iosUnitId)
{
    // Only the exact name "apple" selects the iOS unit. The empty name returned without a platform
    // object therefore selects the Android one.
    VideoAdUnitId = ShellOpeners::PlatformStoreName() == "apple" ? std::move(iosUnitId) : std::move(androidUnitId);
    IRewardedVideoKit* kit = Kit();
    if (!kit)
        return;
    // A second initialization replaces the subscription, so that each event is handled once.
    if (mSubscription != 0)
        kit->Unsubscribe(mSubscription);
    mSubscription = kit->Subscribe({
        .Loaded = [this] { RewardedRequestsTry = 0; },
        .FailedToLoad =
            [this](const std::string& message) {
                Debug::Log("Rewarded video failed to load: " + message);
                // At most one retry is left waiting, however closely failures follow each other.
                mRetry.Stop();
                // The count rises before the delay is worked out, so the first failure asks for
                // RetryDelay(1). A successful load sets the count back to 0.
                mRetry = Start(CoRetry(RetryDelay(++RewardedRequestsTry)));
            },
        .Opening = [] {},
        .Rewarded = [this] { isVideoShowComplete = true; },
        .Closed = [this] { RewardedDone(); },
    });
    RequestRewarded();
    Debug::Log("Init Admob Ads!!!!");
}

float Adsmanager::RetryDelay(int failures)
{
    // The wait doubles with each failure in a row: 5 seconds after the first, 10 after the second,
    // 160 after the sixth. The seventh would give 320 and is held at 300.
    return std::min(kLongestRetrySeconds,
                    kFirstRetrySeconds * std::pow(2.f, static_cast<float>(std::max(0, failures - 1))));
}

Routine Adsmanager::CoRetry(float seconds)
{
    co_await RealSeconds(seconds);
    RequestRewarded();
}

void Adsmanager::Add_AdsTestDeviceIDs(const std::vector<std::string>& ids)
{
    AdsTestDeviceIDs.insert(AdsTestDeviceIDs.end(), ids.begin(), ids.end());
}

void Adsmanager::Add_AdsTestDeviceIDs(const std::string& id)
{
    // An empty ID or one already in the list is ignored.
    if (!id.empty() && std::ranges::count(AdsTestDeviceIDs, id) == 0)
        AdsTestDeviceIDs.push_back(id);
}

void Adsmanager::RequestRewarded()
{
    // Clears the earned mark for the next video, so a closing video's result must be handed over
    // before this runs.
    isVideoShowComplete = false;
    if (IRewardedVideoKit* kit = Kit())
        kit->Load(VideoAdUnitId);
}

bool Adsmanager::isVideoAdsAble() const
{
    return Kit() && Kit()->IsLoaded();
}

void Adsmanager::ShowRewardedAds(std::function<void(bool)> callback)
{
    if (!Kit())
        return Debug::Log("There is no rewarded video to show");
    // Stored before Show, so that it is in place when the closing is reported. It replaces a
    // callback still waiting; without a kit the new one is dropped uncalled.
    RewardAdsCompleted = std::move(callback);
    Kit()->Show();
}

void Adsmanager::ShowRewardAds()
{
    if (isVideoAdsAble())
        ShowRewardedAds([](bool) {});
}

void Adsmanager::OnDestroy()
{
    if (IRewardedVideoKit* kit = Kit(); kit && mSubscription != 0)
        kit->Unsubscribe(std::exchange(mSubscription, 0));
}

void Adsmanager::RewardedDone()
{
    // The member is emptied before the call, so the callback runs once, and one that it sets for
    // another show is not wiped out afterwards.
    if (RewardAdsCompleted)
        std::exchange(RewardAdsCompleted, nullptr)(isVideoShowComplete);
    RequestRewarded();
}

// The cell.

void AdsListCell::Describe(Members<AdsListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mNameText)).Field(NAMED(mDescription)).Field(NAMED(mText_ItemCount));
    m.Field(NAMED(mText_Time)).Field(NAMED(mText_ButtonName)).Field(NAMED(mDescription2)).Field(NAMED(mIconImage));
    m.Field(NAMED(mIconImage2)).Field(NAMED(mPlus)).Field(NAMED(mViewIcon)).Field(NAMED(mBackgroundImage));
    m.Field(NAMED(ButtonSummon)).Optional(NAMED(SpriteBGBP)).Optional(NAMED(SpriteBGResource));
    m.Action(NAMED(OnClickSummon));
}

DateTime AdsListCell::RetryTime() const
{
    return mRewardInfo ? mRewardInfo->retryTime : DateTime::UtcNow();
}

void AdsListCell::ShowReady()
{
    mText_Time->SetText("00:00:00");
    Show(mText_Time, false);
    Show(mText_ButtonName, true);
    Show(mViewIcon, true);
}

// Binds the cell to a group and finds the user's record of it; mRewardInfo stays null until a view
// of that group has been recorded. Groups other than the two known ones get their button state but
// keep the cell's texts and pictures as they are.
void AdsListCell::UpdateContent(const Shared<ProtoData::AdsRewardGroupProto>& group)
{
    mAdsProto = group;
    const auto& records = User().AdRewardInfos;
    const auto found =
        std::ranges::find_if(records, [&](const auto& record) { return record && record->ID == group->ID; });
    mRewardInfo = found != records.end() ? *found : nullptr;
    CheckDateAndTime();
    // A recycled cell may have served another group, so marks left from it are dropped.
    PossibleRequest = ShowPopup = ShowAdsNotReadyPopup = false;
    const bool battlePoints = group->ID == kBattlePointGroup;
    if (!battlePoints && group->ID != kResourceGroup)
        return;
    if (const auto sprite = battlePoints ? SpriteBGBP : SpriteBGResource)
        mBackgroundImage->SetSprite(sprite);
    // Shows what remains: with a limit of 5 and 2 views counted it reads (3/5). Without a record
    // nothing has been used.
    mText_ItemCount->SetText(
        battlePoints ? Format("({0}/{1})", LimitOf(*group) - (mRewardInfo ? mRewardInfo->count : 0), LimitOf(*group))
                     : "");
    Show(mIconImage, battlePoints);
    Show(mIconImage2, !battlePoints);
    Show(mDescription, !battlePoints);
    if (!battlePoints)
        mDescription->SetTextId(kTextResourceDescription);
    Show(mDescription2, battlePoints);
    Show(mPlus, battlePoints);
    mNameText->SetTextId(battlePoints ? StringConstants::POPUP_TITLE_USE_BP_TICKET : kTextResourceName);
    mText_ButtonName->SetTextId(StringConstants::STORE_PRICE_FREE);
}

void AdsListCell::CheckDateAndTime()
{
    // Sets the state once, at binding; OnUpdate then keeps the clock running and ends the rest.
    const bool resting = DateTime::UtcNow() < RetryTime();
    ButtonSummon->Interactable = !resting;
    if (resting)
    {
        Show(mText_Time, true);
        Show(mText_ButtonName, false);
        Show(mViewIcon, false);
    }
    else
        ShowReady();
}

void AdsListCell::OnClickSummon()
{
    Debug::Log("Enter Here");
    Start(CoWaitShopAdBuy());
}

Routine AdsListCell::CoWaitShopAdBuy()
{
    co_await NextFrame();
    if (!Adsmanager::Instance().isVideoAdsAble())
    {
        ShowAdsNotReadyPopup = true;
        co_return;
    }
    // The callback runs when the video closes, and mAdsProto may have been bound to another group
    // by then; the tracker must get the group that was clicked.
    const Shared<ProtoData::AdsRewardGroupProto> group = mAdsProto;
    AnalyticsHelper::LogCustomEvent(group->ID == kBattlePointGroup ? "ad_bp_user_try" : "ad_item_user_try");
    const Ref<AdsListCell> self = this;
    Adsmanager::Instance().ShowRewardedAds([self, group](bool earned) {
        // The cell can be gone before the video closes.
        if (!self)
            return;
        if (earned)
        {
            AppTracker::Instance().GetAdsReward(AppTracker::AdsRewardArgs(group));
            // Only a mark is set here; OnUpdate sends the request.
            self->PossibleRequest = true;
        }
        else
            self->ShowPopup = true;
    });
}

void AdsListCell::OnUpdate()
{
    if (!mAdsProto)
        return;
    const auto notice = [](int text) {
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, text);
    };
    // Taking the mark and clearing it in one step keeps a later frame from sending the same
    // request again.
    if (std::exchange(PossibleRequest, false))
        Start(CoRequestReward());
    if (std::exchange(ShowPopup, false))
        notice(kTextAdsNotFinished);
    if (std::exchange(ShowAdsNotReadyPopup, false))
        notice(kTextAdsNotReady);

    if (mAdsProto->ID == kBattlePointGroup)
    {
        // The countdown below runs only while the button is off, and for battle points only once a
        // view has been counted.
        if ((mRewardInfo ? mRewardInfo->count : 0) < 1 || ButtonSummon->Interactable)
            return ShowReady();
    }
    else if (ButtonSummon->Interactable)
        return;
    // One reading of the clock serves both the test and the subtraction, so the time shown is not
    // negative.
    const DateTime now = DateTime::UtcNow();
    if (now < RetryTime())
    {
        ShowText(mText_Time, Clock(RetryTime() - now));
        Show(mText_ButtonName, false);
        Show(mViewIcon, false);
    }
    else
    {
        // The rest ends by the local clock alone, without asking the server.
        ButtonSummon->Interactable = true;
        ShowReady();
    }
}

// The record is replaced by a changed copy, as a merge replaces one, since other screens may hold the old.
void AdsListCell::StoreRewardInfo(uint64_t groupId, DateTime retryTime, int watched)
{
    // Without a record a new one starts from the group's ID. A count of 2 with one view watched
    // becomes 3; passing 0 moves only the retry time.
    auto changed = MakeShared<AdRewardInfo>(mRewardInfo ? *mRewardInfo : AdRewardInfo{.ID = groupId});
    changed->retryTime = retryTime;
    changed->count += watched;
    std::vector<Shared<AdRewardInfo>>& records = User().AdRewardInfos;
    const auto found =
        std::ranges::find_if(records, [&](const auto& record) { return record && record->ID == groupId; });
    // Replacing the entry in place keeps one record per group; only a group without one is
    // appended.
    if (found != records.end())
        *found = changed;
    else
        records.push_back(changed);
    // The cell must follow the new copy, or its clock and count would go on reading the old
    // record.
    mRewardInfo = changed;
}

Routine AdsListCell::CoRequestReward()
{
    co_await Seconds(1);
    const Shared<ProtoData::AdsRewardGroupProto> group = mAdsProto;
    if (!group)
        co_return;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ShopAdBuyRequest{.Number = group->ID});
    co_await request;
    // After a failed request neither the goods nor the record change, and the button stays as it
    // was.
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ShopAdBuyResponse::AdBuyInfo& result = request.Result().ResultInfo;
    int title = kTextRewardTitle;
    // An answer without items changes nothing here; the popup and the rest still follow it.
    if (!result.Items.empty())
    {
        // Only the first item of the answer is added to the user's goods.
        const auto& entry = result.Items.front();
        UserData& user = User();
        switch (entry.ProtoID)
        {
        case kBattlePoints: {
            IntervalPoint points = user.BattlePoint;
            points.Current += entry.Count;
            user.SetBattlePointCount(points);
            title = StringConstants::POPUP_TITLE_USE_BP_TICKET;
            break;
        }
        case kGold: user.AddGoldCount(entry.GetCount); break;
        case kGem: user.AddBonusGem(entry.GetCount); break;
        default:
            // Other goods are looked up by the item's own ID, not its prototype. An owned item is
            // copied, raised and put back; one not yet owned is added.
            if (const Shared<ItemData> owned = ValueOr(user.Items, entry.ID))
            {
                auto grown = owned->Copy();
                grown->Count += entry.GetCount;
                user.UpdateItem(entry.ID, grown);
            }
            else
            {
                auto added = MakeShared<ItemData>();
                added->ID = entry.ID;
                added->ProtoID = entry.ProtoID;
                added->Count = entry.GetCount;
                user.AddNewItem(entry.ID, added);
            }
            break;
        }
    }
    PopupManager::Instance()
        ->OpenReward()
        .SetSample(title, StringConstants::POPUP_MAIL_REWARD_DESCRIPTION)
        .SetYes(StringConstants::CONFIRM)
        .SetRewardItem(ItemRepresentation::Prototype(result.ItemID, result.ItemCount));
    // The server's remaining time wins when it is positive; otherwise the group's own interval
    // applies. With 0 from the server and an interval of 600, the rest is 600 seconds.
    const int rest = result.remainTime > 0 ? result.remainTime : group->RetrySeconds;
    // Turning the button off is also what lets OnUpdate show the countdown.
    ButtonSummon->Interactable = false;
    // The resource group has no view limit on display, so its views are not counted and only its
    // retry time moves.
    const bool counted = group->ID != kResourceGroup;
    StoreRewardInfo(group->ID, DateTime::UtcNow() + TimeSpan::FromSeconds(rest), counted ? 1 : 0);
    if (!counted)
    {
        // The lobby's root panel may be absent, and then there is nothing to refresh.
        if (LobbyOpeners::RootPanel())
            LobbyOpeners::RootPanel()->RefreshFreeSummon(group->RetrySeconds);
        co_return;
    }
    // StoreRewardInfo has already counted this view: with a limit of 5 and a count gone from 2 to
    // 3, the text becomes (2/5).
    mText_ItemCount->SetText(Format("({0}/{1})", LimitOf(*group) - mRewardInfo->count, LimitOf(*group)));
}

// Rebuilds the list each time the view is enabled, so lock changes show on the next opening. A
// group appears only if its DisplayLock is exactly "UNLOCK".
void AdsRewardScrollView::OnEnable()
{
    std::vector<Shared<ProtoData::AdsRewardGroupProto>> groups;
    for (const auto& [id, group] : DataManager::AdsRewardGroupProtos())
    {
        if (group->DisplayLock == "UNLOCK")
            groups.push_back(group);
    }
    SetCellData(std::move(groups));
}
