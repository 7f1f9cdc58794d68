/*
 * Feeds game events to the tracking helpers and compares what the recording services received. The
 * attribution tests call AppTracker and read back tokens, which their fixture turns into event
 * names; the analytics tests check event names, parameters, user properties and push tags. The
 * tracker and both services are reached as single instances, so the order of calls within a test
 * matters.
 */
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/analytics/IPlatformPushTags.h"
#include "core/data/records/StoreProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"

#include <gmock/gmock.h>

using namespace Enumerations;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
struct TaggingPlatform : Component, IPlatformPushTags
{
    void SendTag(std::string_view key, std::string_view value) override
    {
        Tags.push_back(fmt::format("{}={}", key, value));
    }
    void SetExternalUserId(std::string_view) override {}

    std::vector<std::string> Tags;
};

class AttributionTest : public testing::Test
{
protected:
    AttributionTest() { Object::Create("Managers")->Add<AttributionHelper>(); }

    // The occasions sent since the last call.
    std::vector<std::string> Sent()
    {
        // The events carry tokens, so each new one is compared with the token of each event type
        // to regain its name; one that fits no type is left out. mSeen stays at the end of the
        // list, where the next call goes on.
        std::vector<std::string> names;
        for (const auto& events = AttributionService::Instance().Events(); mSeen < events.size(); ++mSeen)
            for (const auto type : EnumValues<AppTracker::EventType>())
                if (type != AppTracker::EventType::none &&
                    AttributionHelper::TokenOf(EnumName(type)) == events[mSeen].Token)
                    names.push_back(EnumName(type));
        return names;
    }

    AppTracker& Hub = AppTracker::Instance();

private:
    size_t mSeen = 0;
};
} // namespace

TEST_F(AttributionTest, OnlyTheFirstStartAndANewAccountAreFirsts)
{
    Hub.OpenApp();
    Hub.OpenApp();
    EXPECT_THAT(Sent(), ElementsAre("open_app", "first_open", "open_app"));

    Hub.Login({false, {LoginPlatformType::Google}});
    EXPECT_THAT(Sent(), IsEmpty());
    // Guest and Google each give their own join event followed by join_first, while the third
    // platform adds no name to the result.
    for (const auto platform : {LoginPlatformType::Guest, LoginPlatformType::Google, LoginPlatformType::Tessaro})
        Hub.Login({true, {platform}});
    EXPECT_THAT(Sent(), ElementsAre("join_guest", "join_first", "join_google", "join_first"));
}

TEST_F(AttributionTest, MilestonesWithoutATokenSendNothing)
{
    // Of these chapters 1 and 7 yield an event, 0 and 8 none. The dispatch adds nothing either,
    // and creating a clan also counts as joining one.
    for (const int chapter : {0, 1, 7, 8})
        Hub.StageClear({StageDifficulty::Easy, chapter});
    Hub.PlayPVE({AppTracker::PVEArgs::Type::Dispatch});
    Hub.CreateClan();
    EXPECT_THAT(Sent(), ElementsAre("adv_first_clear_c1", "adv_first_clear_c7", "clan_create", "clan_join"));
}

TEST_F(AttributionTest, ASummonIsToldByItsGoods)
{
    const auto buy = [&](StoreGoodsType type, int count, StorePaymentType payment) {
        const auto goods = MakeShared<ProtoData::StoreProto>();
        goods->Goods_Type = type;
        goods->Goods_Count = count;
        goods->Payment_Type = payment;
        Hub.BuyGacha(AppTracker::GachaArgs(goods));
    };
    // One free soul summon is told as free, but eleven are told as "10" although they are free
    // too. Five runes and a plain item match no event.
    buy(StoreGoodsType::GACHA_SOUL, 1, StorePaymentType::Free);
    buy(StoreGoodsType::GACHA_SOUL, 11, StorePaymentType::Free);
    buy(StoreGoodsType::GACHA_RUNE, 1, StorePaymentType::Gem);
    buy(StoreGoodsType::GACHA_RUNE, 5, StorePaymentType::Gem);
    buy(StoreGoodsType::ITEM, 1, StorePaymentType::Gem);
    EXPECT_THAT(Sent(), ElementsAre("buy_gacha_soul_free", "buy_gacha_soul_10", "buy_gacha_rune_1"));
}

TEST(Analytics, EventNamesSpellOutWhatWasPlayed)
{
    // Chapter and stage run together, the stage in two digits: 3 and 7 give 307, 12 and 15 give
    // 1215. A false flag leaves out "first", and the temple type None logs no event.
    AnalyticsHelper::LogStageStart(StageDifficulty::Hell, 3, 7, true);
    AnalyticsHelper::LogStageFail(StageDifficulty::Normal, 12, 15, false);
    AnalyticsHelper::LogStory(1, 2, 3, true);
    AnalyticsHelper::LogStory(1, 2, 3);
    for (const auto type : {DailyDungeonType::Class, DailyDungeonType::None})
        AnalyticsHelper::LogTempleStart(type, StageDifficulty::Hard, Enumerations::DayOfWeek::Monday, false);

    EXPECT_THAT(AnalyticsService::Instance().EventNames(),
                ElementsAre("Nadv_h_307_first_start", "Nadv_n_1215_fail", "story_s1_2_3__skip", "story_s1_2_3_",
                            "temple_class_Hard_Monday_bp"));
}

TEST(Analytics, DescribesThePlayerToBothServices)
{
    DataManager::SetUserData(MakeShared<UserData>());
    // As a signed number this id would read -1, so the expected text shows that it stays unsigned.
    DataManager::UserData()->ID = UINT64_MAX;
    DataManager::UserData()->AccountLevel = 12;
    LocalizationBase::SetLanguage(SupportedLanguage::TH);
    const auto platform = Object::Create("Root")->Add<TaggingPlatform>();
    AnalyticsService& service = AnalyticsService::Instance();

    AnalyticsHelper::SetUserID("Dawn", "LIVE");
    EXPECT_EQ(service.UserId, "18446744073709551615");
    EXPECT_EQ(service.UserProperties["Language"], "TH");
    EXPECT_THAT(platform->Tags, ElementsAre("AccountLevel=12"));

    AnalyticsHelper::LogDailyMission(2);
    AnalyticsHelper::LogAccountLevelUp(11, 12);
    // The user property takes the call's first argument and the event its second. The event
    // carries the level as a number, the mission event as text.
    EXPECT_EQ(service.UserProperties["AccountLevel"], "11");
    EXPECT_THAT(service.Events(), ElementsAre(AnalyticsEvent{"Mission_Daily_2_Clear", {{"AccountLevel", "12"}}},
                                              AnalyticsEvent{"acc_level", {{"AccountLevel", 12}}}));
}
