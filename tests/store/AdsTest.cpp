/*
 * Plays rewarded videos on simulated ad networks and checks what the player gains, what the server
 * is asked, and when the next video may be shown. Two paths are covered: the advertisement tab,
 * whose views are limited and followed by a rest, and the store's goods, where AdsHelper turns
 * from one video source to the other. Tests steer the networks through their load refusals and
 * video length, the server through staged answers, and time through the clock or the stored times.
 * The sources and kits are reached through shared instances, so the fixture sets the networks back
 * before each test.
 */
#include "core/analytics/AnalyticsService.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiRect.h"
#include "shell/ads/AdsHelper.h"
#include "shell/ads/Adsmanager.h"
#include "shell/platform/DesktopKits.h"
#include "store/StoreOpeners.h"
#include "store/general/StorePanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/lists/RecyclingCell.h"

namespace
{
// The store list's id for the goods that a video pays for; one purchase adds two of the item
// below.
constexpr int kAdSweepTickets = 161;
constexpr int kSweepTicket = 232001;

// The cast is unchecked and holds only while the current platform kits are the desktop ones.
DesktopRewardedVideoKit& FirstNetwork()
{
    return static_cast<DesktopRewardedVideoKit&>(*PlatformKits::Current().RewardedVideos);
}

DesktopRewardedVideoKit& SecondNetwork()
{
    return static_cast<DesktopRewardedVideoKit&>(*PlatformKits::Current().SecondNetworkVideos);
}

class RewardedAds : public LobbyFixture
{
protected:
    RewardedAds() : LobbyFixture("veteran")
    {
        // The kits do not belong to the fixture, so a refusal set by one test could otherwise
        // reach the next. Two seconds is short enough to play a video through, and tests run at
        // least a second longer to be past its end.
        FirstNetwork().RefusesLoads = SecondNetwork().RefusesLoads = false;
        FirstNetwork().Seconds = SecondNetwork().Seconds = 2;
    }

    static UserData& User() { return *DataManager::UserData(); }

    void Accept(std::string_view expected)
    {
        Player.Wait("GeneralPopup/Contents");
        EXPECT_THAT(Player.Read("GeneralPopup/Contents"), testing::HasSubstr(std::string(expected)));
        // The popup confirms through one of two buttons, so the one on screen is tapped.
        Player.Tap(Player.IsVisible("GeneralPopup/PlainYes") ? "GeneralPopup/PlainYes" : "GeneralPopup/Yes");
    }

    void OpenAdsTab()
    {
        EnterLobby();
        Player.Tap("Summon");
        Player.Tap("Tabs/AdsTab");
        Player.Wait("AdsList/AdsListCell/Watch");
    }

    void TapAdGoods()
    {
        // The store must already be open on the tab that sells the goods, because only its current
        // list is searched.
        StoreProductScrollView& list =
            *StoreOpeners::StorePanel()->Owner().FindDeep("Products")->Get<StoreProductScrollView>();
        Player.RunSeconds(0.3f);
        for (const Ref<Recycling::RecyclingCell>& cell : list.CellObjects())
        {
            // Cells are reused, so an inactive one is passed over before its DataIndex is used to
            // look up a product.
            if (cell->Owner().IsActiveInScene() && list.CellData().at(cell->DataIndex)->ID == kAdSweepTickets)
            {
                const Vec2 middle = cell->GetRect().ScreenRect().Center();
                // The cell's rectangle and the tap measure height from opposite edges of the
                // screen. On a screen 720 high, a middle at 500 is tapped at 220.
                return Player.Tap(Vec2(middle.x, Screen::Instance().Size().y - middle.y));
            }
        }
        // FAIL leaves only this helper; the calling test goes on and will then fail again at its
        // next wait.
        FAIL() << "No cell sells the advertisement's goods";
    }
};

TEST_F(RewardedAds, AVideoWatchedToItsEndPaysItsRewardAndOneClosedEarlyOrMissingPaysNothing)
{
    OpenAdsTab();
    ShotSizes("ads_tab");
    EXPECT_EQ(Player.Read("AdsListCell/Views"), "(5/5)");

    // Closed early: nothing is asked of the server.
    const size_t asked = Game.Server().Received().size();
    Player.Tap("AdsListCell/Watch");
    Player.Wait("RewardedVideoScreen/Skip");
    Shot("ads_video");
    Player.Tap("RewardedVideoScreen/Skip");
    Accept("");
    EXPECT_EQ(Game.Server().Received().size(), asked);

    // Watched to the end: the reward, a rest, and one view fewer.
    Player.RunSeconds(0.5f);
    Player.Tap("AdsListCell/Watch");
    Player.Wait("RewardedVideoScreen/Skip");
    Player.RunSeconds(FirstNetwork().Seconds + 1);
    Player.Wait("RewardPopup/Collect");
    EXPECT_EQ(Player.Read("RewardPopup/Title"), "Ad Reward");
    Player.Tap("RewardPopup/Collect");
    EXPECT_EQ(Player.Read("AdsListCell/Views"), "(4/5)");
    Player.RunSeconds(1.2f);
    // The rest lasts ten minutes and has just begun, so the label reads something like 00:09:58;
    // 00:10 is allowed for the first moment.
    EXPECT_THAT(Player.Read("AdsListCell/Watch"), testing::MatchesRegex("00:(09|10):[0-9]{2}"));
    ExpectStateMatchesServer(Player);

    // No video to give once the rest is over: the player is told, nothing is sent, and the view stays.
    FirstNetwork().RefusesLoads = true;
    Adsmanager::Instance().RequestRewarded();
    Player.RunSeconds(0.5f);
    // Eleven minutes carries the clock past the ten-minute rest without waiting, and the button
    // offers a video again.
    WallClock::Advance(TimeSpan::FromMinutes(11));
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Player.Read("AdsListCell/Watch"), "Free");
    const size_t before = Game.Server().Received().size();
    Player.Tap("AdsListCell/Watch");
    Accept(StringTable::GetString(650119));
    Player.RunSeconds(1.5f);
    EXPECT_EQ(Game.Server().Received().size(), before);
    EXPECT_FALSE(Player.IsVisible("RewardedVideoScreen/Skip"));
    EXPECT_EQ(Player.Read("AdsListCell/Views"), "(4/5)");
    EXPECT_GT(Adsmanager::RetryDelay(3), Adsmanager::RetryDelay(1)) << "failed loads wait longer each time";
    // The wait stops growing: even after fifty tries it stays within 300.
    EXPECT_LE(Adsmanager::RetryDelay(50), 300);
    // Takes back the eleven minutes before the player's state is compared with the server's.
    WallClock::Reset();
    ExpectStateMatchesServer(Player);
}

TEST_F(RewardedAds, TheStoresAdvertisementGoodsComeAfterAVideoAndBothSourcesRefuseCleanly)
{
    EnterLobby();
    Player.Tap("Shop");
    Player.Tap("MainTabs/Point");
    Player.Tap("SubTabs/Tab6");
    Player.RunSeconds(0.5f);
    const int tickets = User().GetItemCount(kSweepTicket);
    TapAdGoods();
    Player.Wait("RewardedVideoScreen/Skip");
    Player.RunSeconds(FirstNetwork().Seconds + 1.5f);
    Player.Wait("RewardPopup/Collect");
    Player.Tap("RewardPopup/Collect");
    EXPECT_EQ(User().GetItemCount(kSweepTicket), tickets + 2);
    // Switch tells whose turn it was: 0 for the first source, 1 for the second, and 2 when neither
    // could show a video.
    EXPECT_EQ(AdsHelper::Instance().Switch(), 0);

    // Within five minutes the first source's gate is shut, so the second one shows; closed early, it buys nothing.
    TapAdGoods();
    Player.Wait("RewardedVideoScreen/Skip");
    EXPECT_EQ(AdsHelper::Instance().Switch(), 1);
    Player.Tap("RewardedVideoScreen/Skip");
    Player.RunSeconds(2);
    // These two are read together: the wait flag says that an outcome is in, and the other whether
    // the video was completed. True with false is a failed attempt.
    EXPECT_TRUE(AdsHelper::Instance().IsRewardAdWait());
    EXPECT_FALSE(AdsHelper::Instance().IsComplate());
    EXPECT_EQ(User().GetItemCount(kSweepTicket), tickets + 2);

    // Both refuse: the outcome is in at once, failed, and a later video buys nothing by itself.
    FirstNetwork().RefusesLoads = SecondNetwork().RefusesLoads = true;
    // Both sources are asked again only after the refusals are set, so each new load fails.
    AdsHelper::Instance().Source(0).RequestRewardBasedVideoAd();
    AdsHelper::Instance().Source(1).RequestRewardBasedVideoAd();
    Player.RunSeconds(0.5f);
    TapAdGoods();
    Player.RunSeconds(1.5f);
    EXPECT_EQ(AdsHelper::Instance().Switch(), 2);
    EXPECT_TRUE(AdsHelper::Instance().IsRewardAdWait());
    EXPECT_FALSE(AdsHelper::Instance().IsComplate());
    EXPECT_FALSE(Player.IsVisible("RewardedVideoScreen/Skip"));
    EXPECT_EQ(User().GetItemCount(kSweepTicket), tickets + 2);
    ExpectStateMatchesServer(Player);
}
} // namespace

namespace
{
// Development builds too show the advertisement before they buy its goods: closed early, it buys nothing.
TEST_F(RewardedAds, TheStoresAdvertisementGoodsWaitForTheVideoInEveryBuild)
{
    EnterLobby();
    Player.Tap("Shop");
    Player.Tap("MainTabs/Point");
    Player.Tap("SubTabs/Tab6");
    Player.RunSeconds(0.5f);
    const int tickets = User().GetItemCount(kSweepTicket);
    // Both passes can use the same source, because closing a video early does not count as a
    // completed view and leaves its gate open.
    for (const bool development : {true, false})
    {
        SCOPED_TRACE(development ? "development" : "release");
        Debug::SetDevelopmentBuild(development);
        TapAdGoods();
        Player.Wait("RewardedVideoScreen/Skip");
        Player.RunSeconds(0.5f);
        // Half a second into a two-second video, so this looks at the purse while the video is
        // still playing.
        EXPECT_EQ(User().GetItemCount(kSweepTicket), tickets) << "nothing before the video ends";
        Player.Tap("RewardedVideoScreen/Skip");
        Player.RunSeconds(2);
        EXPECT_EQ(User().GetItemCount(kSweepTicket), tickets);
    }
    // The build flag is shared, so it is put back here whatever the loop's last value was.
    Debug::SetDevelopmentBuild(false);
    ExpectStateMatchesServer(Player);
}

// An answer without items, for a player with no record of views yet, still shows the reward and starts the rest.
TEST_F(RewardedAds, AnAnswerWithoutItemsForAPlayerWithoutViewsStillStartsTheRest)
{
    OpenAdsTab();
    // Cleared on the client only, after the tab has opened, so the answer has to create the record
    // rather than update one.
    DataManager::UserData()->AdRewardInfos.clear();
    // The answer names an item and an amount but lists no items. The reward popup still appears,
    // while the balance moves only for listed items.
    Game.Server().Stage("/shop/ad_buy",
                        {DevServer::Fault::Answer, R"({"result": {"itemId": 304001, "amount": 10, "items": []}})"});
    const int points = User().BattlePoint.Current;
    Player.Tap("AdsListCell/Watch");
    Player.Wait("RewardedVideoScreen/Skip");
    Player.RunSeconds(FirstNetwork().Seconds + 1);
    Player.Wait("RewardPopup/Collect");
    Player.Tap("RewardPopup/Collect");
    Player.RunSeconds(1.2f);
    EXPECT_EQ(User().BattlePoint.Current, points) << "nothing named, nothing added";
    ASSERT_EQ(User().AdRewardInfos.size(), 1u);
    EXPECT_EQ(User().AdRewardInfos.front()->count, 1);
    EXPECT_THAT(Player.Read("AdsListCell/Watch"), testing::MatchesRegex("00:(09|10):[0-9]{2}"));
}

// Gems that a video pays are free gems as every other answer's are, and are logged so.
TEST_F(RewardedAds, AVideosGoldAndGemsGoThroughThePlayersPurse)
{
    OpenAdsTab();
    const int gold = User().Gold;
    const int gems = User().BonusGem;
    // The listed item is paid as ten bonus gems, so that balance rises by exactly 10 and gold
    // stays as it was.
    Game.Server().Stage("/shop/ad_buy", {DevServer::Fault::Answer, R"({"result": {"itemId": 302001, "amount": 10,
        "items": [{"id": 0, "proto_id": 302001, "count": 10, "getCount": 10}]}})"});
    Player.Tap("AdsListCell/Watch");
    Player.Wait("RewardedVideoScreen/Skip");
    Player.RunSeconds(FirstNetwork().Seconds + 1);
    Player.Wait("RewardPopup/Collect");
    Player.Tap("RewardPopup/Collect");
    EXPECT_EQ(User().BonusGem, gems + 10);
    EXPECT_EQ(User().Gold, gold);
    const auto& events = AnalyticsService::Instance().Events();
    // The comparison takes in the event's name and its parameters, so a wrong amount fails as well
    // as a missing event.
    EXPECT_NE(std::ranges::find(events, AnalyticsEvent{"Ngem_get_free", {{"bonus_gem", 10}}}), events.end());
}
} // namespace

namespace
{
// A rest of more than a day shows all of its hours.
TEST_F(RewardedAds, ARestOfADayAndAnHourShowsTwentyFiveHours)
{
    EnterLobby();
    // Set after entering the lobby and before the tab opens, which is why OpenAdsTab is not used
    // here.
    DataManager::UserData()->AdRewardInfos = {MakeShared<AdRewardInfo>(
        AdRewardInfo{.ID = 1, .retryTime = DateTime::UtcNow() + TimeSpan::FromHours(25), .count = 1})};
    Player.Tap("Summon");
    Player.Tap("Tabs/AdsTab");
    Player.Wait("AdsList/AdsListCell/Watch");
    Player.RunSeconds(0.5f);
    // Some time has passed by now, so 24:59:59 is as right as 25:00:00. If whole days were
    // dropped, the hours would read 01 or 00 and fail the pattern.
    EXPECT_THAT(Player.Read("AdsListCell/Watch"), testing::MatchesRegex("2[45]:[0-9]{2}:[0-9]{2}"));
    EXPECT_EQ(Player.Read("AdsListCell/Views"), "(4/5)");
}
} // namespace

namespace
{
// The gate counts every minute since the last completed view, not the minutes of its last hour.
TEST_F(RewardedAds, ASourceShowsAgainFiveMinutesAfterItsLastVideoWhateverTheHour)
{
    RewardedVideoSource& source = AdsHelper::Instance().Source(0);
    for (const auto& [minutes, open] :
         {std::pair(3, false), std::pair(5, true), std::pair(63, true), std::pair(122, true)})
    {
        source.curPlayTime = DateTime::Now() - TimeSpan::FromMinutes(minutes);
        EXPECT_EQ(source.IsPlayTimerCheck(), open) << minutes << " minutes";
    }
    // With no completed view on record there is nothing to wait for, so the gate is open.
    source.curPlayTime.reset();
    EXPECT_TRUE(source.IsPlayTimerCheck());
}
} // namespace

namespace
{
// The store's trial of the second network shows its video outside the turn of sources, and buys nothing.
TEST_F(RewardedAds, TheStoresTrialOfTheSecondNetworkShowsItsVideoAndBuysNothing)
{
    EnterLobby();
    Player.Tap("Shop");
    Player.Tap("MainTabs/Point");
    Player.Tap("SubTabs/Tab6");
    Player.RunSeconds(0.5f);
    const int tickets = User().GetItemCount(kSweepTicket);
    const size_t asked = Game.Server().Received().size();
    // The second source needs a load of its own, since the trial goes straight to it.
    AdsHelper::Instance().Source(1).RequestRewardBasedVideoAd();
    StoreOpeners::StorePanel()->AdsTest_ShowRewardAdsPlay();
    Player.Wait("RewardedVideoScreen/Skip");
    Player.RunSeconds(SecondNetwork().Seconds + 1.5f);
    EXPECT_FALSE(Player.IsVisible("RewardedVideoScreen/Skip"));
    // A view completed through the trial still records its time, although the turn stays at 0 and
    // no request reaches the server.
    EXPECT_TRUE(AdsHelper::Instance().Source(1).curPlayTime.has_value()) << "watched to its end";
    EXPECT_EQ(AdsHelper::Instance().Switch(), 0);
    EXPECT_EQ(User().GetItemCount(kSweepTicket), tickets);
    EXPECT_EQ(Game.Server().Received().size(), asked);
}
} // namespace

namespace
{
// The banner and the interstitial answer only once they were asked for.
TEST_F(RewardedAds, TheBannerAndTheInterstitialActOnlyOnceRequested)
{
    AdmobManager& admob = AdsHelper::Instance().Admob();
    // The manager is shared, so anything left from earlier use is removed before the first check.
    admob.DestroyBanner();
    admob.DestroyInterstitial();
    admob.ShowBanner();
    EXPECT_FALSE(admob.IsBannerShown()) << "no banner yet";
    admob.RequestBanner();
    EXPECT_TRUE(admob.isBannerRequested());
    // Hiding keeps the banner, so it can be shown again without a new request; after
    // DestroyBanner, showing has no effect until one is requested again.
    admob.HideBanner();
    EXPECT_FALSE(admob.IsBannerShown());
    admob.ShowBanner();
    EXPECT_TRUE(admob.IsBannerShown());
    admob.DestroyBanner();
    admob.ShowBanner();
    EXPECT_FALSE(admob.IsBannerShown()) << "destroyed";
    // The interstitial is expected right after the request, with no time run in between.
    admob.RequestInterstitial();
    EXPECT_TRUE(admob.HasInterstitial());
    admob.DestroyInterstitial();
    EXPECT_FALSE(admob.HasInterstitial());
}
} // namespace
