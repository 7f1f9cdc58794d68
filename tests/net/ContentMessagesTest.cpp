/*
 * Checks how the client writes its content requests as JSON and how it merges the server's answers
 * into the player's data. Each test reads an answer from literal JSON, applies it, and compares
 * the fixture's user data before and after. That user data is installed in DataManager, where the
 * answers find it, while raid results also depend on the battle info held by GameInstance. Several
 * answers work in two steps, where Apply returns a result for the screen and a second call on that
 * result writes the rest, so the tests look at the data between the two.
 */
#include "battle/handoff/AdventureBattleInfos.h"
#include "core/analytics/AnalyticsService.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/reflect/Json.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/DispatchMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/SoulMessages.h"

#include <gmock/gmock.h>

using namespace NetworkMessages;
using testing::ElementsAre;

namespace
{
class ContentMessages : public testing::Test
{
protected:
    ContentMessages()
    {
        GameTables& tables = GameTables::Current();
        // The tests rely on these two kinds: item 5 is an experience token, of which the player
        // holds two stacks, and item 6 is a clear ticket, which a sweep's result leaves out.
        tables.LoadCsv("item", "ID,main_type,sub_type\n5,CONSUMABLE,EXPTOKEN\n6,CONSUMABLE,CLEARTICKET");
        ProtoData::StageProto opener;
        opener.ID = 201;
        opener.Stage = 1;
        tables.Stages.Add(opener.ID, opener);
        // mUser is a member with an initializer, so it is already read when this body runs.
        // DataManager and the tests share the one object, which is how a test sees what an answer
        // changed.
        DataManager::SetUserData(mUser);
    }

    Shared<UserData> mUser = Json::Read<Shared<UserData>>(R"({"level": 3, "gold": 500, "paidGem": 9, "maxFloor": 4,
        "battlePoint": {"cur": 10, "max": 20}, "quests": {"1": {"status": "IN_PROGRESS"}},
        "dayDungeon": {"totalJobCount": 2, "jobProgress": {"2": "HARD"}},
        "characters": {"7": {"skinId": 7, "level": 1, "grade": 1}}, "cardPieces": {"7": 4},
        "items": {"50": {"id": 50, "proto_id": 5, "count": 3}, "51": {"id": 51, "proto_id": 5, "count": 3}}})");
};
} // namespace

TEST_F(ContentMessages, RequestsSpellTheirMembersAsTheServerDoes)
{
    // The whole text is compared, so a member's name, its place and its number format all count.
    // The enumerators go out as numbers, Lose as -1 and UNO as 900, and the item ID of 5000000000
    // would not fit in 32 bits.
    const std::pair<std::string, std::string> cases[] = {
        {Json::Write(AdventureEndRequest{"t", Enumerations::WinResult::Lose, 2, 0, 5}),
         R"({"battleToken":"t","isWinResult":-1,"clearWaveCnt":2,"clearTimeSec":0,"starCount":5})"},
        {Json::Write(AdventureStartRequest{1, 2, SupportedCountry::UNO}),
         R"({"stageId":1,"teamPos":2,"friendNationId":900,"friendUserId":0,"friendSoulSkinId":0})"},
        {Json::Write(SoulExpTokenRequest{7, 5000000000, 2}), R"({"skinId":7,"itemId":5000000000,"count":2})"},
        {Json::Write(RuneMixRequest{{{{50, 4}}}}), R"({"itemIds":{"50":4}})"},
        {Json::Write(EquipRuneRequest{{7, 1, 50}}), R"({"charId":7,"slot":1,"itemId":50})"},
        {Json::Write(SetPartyRequest{"ARENA", {{"2", {7, 0}}}}), R"({"partyType":"ARENA","party":{"2":[7,0]}})"},
        {Json::Write(DispatchUpgradeRequest{DispatchTypeText(Enumerations::DispatchType::Training)}),
         R"({"type":"TRAINING"})"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

TEST_F(ContentMessages, AWonStageGrantsEverythingButLeavesThePartysLevelsForLater)
{
    // Plain counts in the answer are new totals and getCount is what was gained: the gold becomes
    // 650 rather than 500 + 650, and the 4 card pieces become 6 with 2 of them shown as won.
    const auto result = Json::Read<BattleEndResponse>(R"({"level": 4, "exp": 12, "gold": 650,
        "chapters": {"201": {"stageId": 201}}, "reward": {"charExp": {"7": 30}},
        "characters": {"99": {"level": 9}, "7": {"level": 2, "exp": 5}},
        "first_getCharacterInfo": {"8": {"skinId": 8, "grade": 1}}, "first_mails": [{"proto_id": 6, "getCount": 1}],
        "cardPieces": [{"skinId": 7, "count": 6, "getCount": 2}],
        "items": [{"id": 50, "proto_id": 5, "count": 4, "getCount": 1}]})")
                            .Apply();

    EXPECT_TRUE(result->AccountLevelUp && result->NewChapterOpen && result->FirstGetSoul && result->FirstGetExpToken);
    EXPECT_THAT(result->FirstItems, ElementsAre(ItemRepresentation::Prototype(6, 1)));
    EXPECT_THAT(result->NormalItems,
                ElementsAre(ItemRepresentation::CardPieces(7, 2), ItemRepresentation::Owned(50, 1)));
    EXPECT_EQ(std::tuple(mUser->AccountLevel, mUser->Gold, mUser->OwnedCardPieces.at(7), mUser->Items.at(50)->Count),
              std::tuple(4, 650, 6, 4));
    EXPECT_TRUE(mUser->IsStageUnlocked(201) && mUser->AvailableSouls.at(8)->IsNewlyAdded());
    // Holds on to the old record, so that the last check can tell a replaced record from one
    // changed in place.
    const Shared<BaseSoulData> before = mUser->AvailableSouls.at(7);
    EXPECT_EQ(before->Level, 1);

    // The answer lists soul 99, which the player does not own, as well as soul 7, which must still
    // rise to level 2.
    result->ApplyPartySouls();
    EXPECT_EQ(mUser->AvailableSouls.at(7)->Level, 2) << "A soul without a record must not stop the others";
    EXPECT_EQ(before->Level, 1) << "The screen's record of before the battle is kept";
}

TEST_F(ContentMessages, AnEmptyAnswerChangesNothing)
{
    const std::string before = Json::Write(mUser);
    GameInstance::SetBattleInfo(RaidStartResponse().ToRaidInfo(Enumerations::StageType::FRIENDRAID, 0, nullptr));
    const BattleEndResponse end;
    end.Apply();
    end.ApplyDailyDungeon();
    end.ApplyInfinityTower();
    AdventureSweepResponse().Apply()->ApplyUserData();
    UpgradeItemResponse().CreateNewItem();
    MakeItemResponse().ShowItemsApply();
    RuneUpgradeOrMixResponse().Apply({});
    DispatchStartResponse().Apply({});
    SkillEnchantResponse().Apply(0, std::nullopt);
    // The fold calls Apply() on a default-made answer of each type in the tuple, in the order
    // listed. An answer whose Apply takes arguments has to be called by itself, as above.
    std::apply([](const auto&... answer) { (answer.Apply(), ...); },
               std::tuple<AdventureStartResponse, DailyDungeonStartResponse, RaidEndResultResponse,
                          ChapterClearRewardResponse, ItemUseResponse, EnchantItemResponse, ItemOptionLockResponse,
                          ExpansionInventoryResponse, ChangeSoulAttributionResponse, ResponseSoulPieceGradeUpResult,
                          DispatchEndResponse, DispatchUpgradeResponse>());

    EXPECT_EQ(Json::Write(mUser), before);
}

TEST_F(ContentMessages, ARaidResultMergesAsTheRaidThatWasFought)
{
    const auto answer = Json::Read<RaidEndResultResponse>(R"({"getPoint": 5, "totalPoint": 40})");
    GameInstance::SetBattleInfo(RaidStartResponse().ToRaidInfo(Enumerations::StageType::FRIENDRAID, 0, nullptr));
    answer.Apply();
    EXPECT_EQ(mUser->TotalFriendRaidPoint, 40);
    EXPECT_EQ(mUser->clanPoint, 0);

    // Any other hand-off, or none, is a clan raid's.
    GameInstance::SetBattleInfo(RaidStartResponse().ToRaidInfo(Enumerations::StageType::CLANRAID, 0, nullptr));
    // The two applications each add the 5 points gained, which makes 10, while totalPoint replaces
    // the total and so stays at 40.
    answer.Apply();
    GameInstance::SetBattleInfo(nullptr);
    answer.Apply();
    EXPECT_EQ(mUser->clanPoint, 10);
    EXPECT_EQ(mUser->TotalClanRaidPoint, 40);
    EXPECT_EQ(mUser->TotalFriendRaidPoint, 40);
}

TEST_F(ContentMessages, EachPlayMilestoneIsReportedOnce)
{
    // No play here sets a count of 100, yet Nadv_play_100 is expected: a milestone that the count
    // jumps over is still reported. The counts 9 and 11 lie beside a milestone and add no event of
    // their own.
    for (const int plays : {9, 10, 11, 50, 1000, 1000})
    {
        GameInstance::GameSave().StagePlayCount = plays;
        BattleEndResponse().Apply();
    }
    EXPECT_THAT(AnalyticsService::Instance().EventNames(), ElementsAre("Nadv_play_10", "Nadv_play_50", "Nadv_play_100",
                                                                       "Nadv_play_1000_over", "Nadv_play_1000_over"));
}

TEST_F(ContentMessages, ASweepHidesItsTicketsAndMarksThePassesExtras)
{
    const auto result = Json::Read<AdventureSweepResponse>(R"({"level": 4,
        "items": [{"id": 60, "proto_id": 6, "count": 1}, {"id": 50, "proto_id": 5, "getCount": 2}],
        "rewardInfos": [{}, {"4": [{"proto_id": 5}]}, {"4": []}]})")
                            .Apply();

    EXPECT_THAT(result->NormalItems, ElementsAre(ItemRepresentation{.ID = 50, .Count = 2, .MonthUserType = 1}));
    // Apply prepares what the screen shows and leaves the account at level 3 until ApplyUserData
    // is called.
    EXPECT_EQ(mUser->AccountLevel, 3);
    result->ApplyUserData();
    EXPECT_EQ(mUser->AccountLevel, 4);
}

TEST_F(ContentMessages, ItemAnswersUpdateQuestsAndDropEmptyStacks)
{
    const auto used = Json::Read<ItemUseResponse>(R"({"quests": {"1": {"status": "COMPLETE"}}, "bp": {"cur": 0},
        "useItemInfo": {"id": 50, "count": 0}, "ExpBoosterExpire": "2030-01-01 00:00:00"})")
                          .Apply();
    // A count of 0 in useItemInfo leaves stack 50 in place, whereas the items list of the enchant
    // answer below removes stack 51.
    EXPECT_TRUE(used.IsBoosterItem && mUser->Achievements.empty() && mUser->Items.contains(50));
    EXPECT_EQ(mUser->Quests.at(1)->Status, Enumerations::ProgressStatus::Completed);
    EXPECT_EQ(mUser->BattlePoint.Current, 10);

    Json::Read<EnchantItemResponse>(R"({"enchantResult": "FAIL", "gold": 0, "items": [{"id": 51, "count": 0}]})")
        .Apply();
    EXPECT_FALSE(mUser->Items.contains(51));
    // A gold of 0 that the answer names is taken as the new amount, and a failed enchantment is
    // merged like any other answer.
    EXPECT_EQ(mUser->Gold, 0);
}

TEST_F(ContentMessages, ADispatchListNamesItsKindsInCapitals)
{
    const auto list = Json::Read<DispatchListResponse>(
        R"({"dispatchList": [{"ID": 3, "type": "TRAINING", "rewardTime": 60, "skinIds": [7]}]})");
    EXPECT_EQ(list.Dic_DispatchData.at(0)->Type, Enumerations::DispatchType::Training);
}
