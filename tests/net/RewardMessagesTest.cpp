/*
 * Feeds literal JSON answers for mail, shop, gacha and rename messages through Json::Read and
 * checks what applying them does to the installed user. The fixture parses one UserData and hands
 * it to DataManager, and the answers change that same object, so the tests can read the results
 * through mUser. Requests are checked the other way round, by writing them and comparing the text.
 * The user, the game tables and the network manager's token are reached through static calls, so a
 * test sets up what it needs of them before it applies an answer.
 */
#include "net/messages/RewardMessages.h"
#include "core/state/DataManager.h"
#include "engine/reflect/Json.h"
#include "net/NetworkManager.h"
#include "net/messages/EventMessages.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/MailMessages.h"
#include "net/messages/OfferMessages.h"
#include "net/messages/RatingMessages.h"
#include "net/messages/StoreMessages.h"
#include "net/messages/UserMessages.h"

#include <gmock/gmock.h>

using namespace NetworkMessages;
using testing::ElementsAre;

namespace
{
class RewardMessages : public testing::Test
{
protected:
    // Members are initialised before the constructor's body runs, so mUser is already parsed when
    // it is installed here.
    RewardMessages() { DataManager::SetUserData(mUser); }

    // The amounts start above zero so that a total wrongly overwritten by a 0 or by a missing
    // member shows up, as the 9 paid gems and the 30 arena points do below.
    Shared<UserData> mUser = Json::Read<Shared<UserData>>(R"({"gold": 500, "paidGem": 9, "arenaPoint": 30,
        "battlePoint": {"cur": 10, "max": 20}, "stores": {"2": {"limit_count": 5, "isBlock": 2}},
        "characters": {"7": {"skinId": 7, "level": 5, "grade": 1}}, "cardPieces": {"7": 4}})");
};
} // namespace

TEST_F(RewardMessages, RequestsSpellTheirMembersAsTheServerDoes)
{
    // Whole strings are compared, so the spelling of the members, their order and the form of each
    // value all count. The wish sets only its first and last numbers, which would expose members
    // listed out of order.
    const std::pair<std::string, std::string> cases[] = {
        {Json::Write(TutorialSaveRequest{TUTORIAL_TARGET::OPEN_GACHASOUL}), R"({"tutorialTarget":17})"},
        {Json::Write(WishUpdateRequest{{1, 0, 0, 0, 0, 6}}),
         R"({"knight":1,"assassin":0,"archer":0,"wizard":0,"shaman":0,"priest":6})"},
        {Json::Write(AllRequestFriendRequest{{{-1, 5}}}), R"({"list":[{"targetNationId":-1,"targetUserId":5}]})"},
        {Json::Write(SoulSetRequest{{{0, 7}}}), R"({"skinIds":{"0":7}})"},
        {Json::Write(GetEventRewardRequest{1, 2, 3}), R"({"eventType":1,"eventId":2,"eventPos":3})"},
        {Json::Write(AssessmentCommentRequest{5, 7, 4, "Fine"}),
         R"({"userId":5,"skinId":7,"star":4,"comment":"Fine"})"},
        {Json::Write(AssessmentRecommendRequest{5, 9, 1}), R"({"userId":5,"id":9,"rType":1})"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

TEST_F(RewardMessages, MailMergesOnlyTheCurrenciesThatWereGained)
{
    // The flag arrives as the text "1" and the reward's name without the underscores of its
    // enumerator; both must still be read.
    const auto mails =
        Json::Read<LoadMailResponse>(R"({"mails": [{"isRecv": "1", "rewardType": "FRIENDRAIDTICKET"}]})");
    EXPECT_TRUE(mails.Mails.at(0)->RewardReceived);
    EXPECT_EQ(mails.Mails.at(0)->RewardType, Enumerations::RewardType::FRIEND_RAID_TICKET);

    // Gold has a new total of 600 and a gain of 100. Arena points have only a gain, so 30 + 5
    // gives 35. Battle points have only a total, so the gain is 14 - 10 = 4. The paid gems' 0
    // leaves the 9 alone and yields no item.
    const auto result = Json::Read<ReceiveMailResponse>(R"({"mailResult": "MaxMailCount", "gold": 600, "getGold": 100,
        "paidGem": 0, "getArenaPoint": 5, "battlePoint": {"cur": 14}, "expBoosterTime": "2001-01-01 00:00:00",
        "items": [null, {"id": 3, "getCount": 2}]})")
                            .Apply();

    // ElementsAre fixes the order and the number of the items too, so the null entry in the answer
    // must add nothing.
    EXPECT_THAT(result.Items,
                ElementsAre(ItemRepresentation::Prototype(301001, 100), ItemRepresentation::Prototype(306001, 5),
                            ItemRepresentation::Prototype(304001, 4), ItemRepresentation::Owned(3, 2)));
    EXPECT_EQ(std::tuple(mUser->Gold, mUser->CashGem, mUser->ArenaPoint), std::tuple(600, 9, 35));
    EXPECT_EQ(mUser->Booster.ExpBoosterTime, DateTime());
}

TEST_F(RewardMessages, APurchaseMirrorsLimitsAndReadsZeroPointsAsNotSent)
{
    // The limit sent for goods 1 is mirrored on the table's own row, so that row has to exist
    // before the answer is applied.
    GameTables::Current().Stores.Add(1, ProtoData::StoreProto{});
    std::vector<int> steps;
    PurchaseEvents::Instance().MileageRewardsDue.Subscribe([&](const std::vector<int>& due) { steps = due; });

    Json::Read<ShopBuyResponse>(R"({"gold": 0, "arenaPoint": 0, "battlePoint": {"cur": 0},
        "stores": {"1": {"limit_count": 3}}, "instanceStores": {"2": {"limit_count": 4}},
        "timeLimit": {"next_soul_gacha_time": 60}, "paymentEvent": {"accumulateMileage": 7, "eventList": [2]}})")
        .Apply();

    // Gold accepts the 0 as a real total, while a 0 for arena or battle points leaves 30 and 10 as
    // they were.
    EXPECT_EQ(std::tuple(mUser->Gold, mUser->CashGem, mUser->ArenaPoint, mUser->BattlePoint.Current),
              std::tuple(0, 9, 30, 10));
    EXPECT_EQ(DataManager::Stores()[1]->CurrentLimitCount, 3);
    EXPECT_EQ(mUser->StoreProducts.at(2).PurchaseLimitCount, 4);
    // The answer sends only a count for goods 2, so the block read by the fixture has to survive
    // the merge.
    EXPECT_EQ(mUser->StoreProducts.at(2).IsBlock, Enumerations::LockingType::LOCK);
    // The answer gives a remaining time, which is stored as a moment and so can be compared with
    // the clock.
    EXPECT_GT(mUser->GachaDailyDungeonInfo->SoulNextReaminTime, NetworkManager::Now());
    EXPECT_THAT(steps, ElementsAre(2));
}

TEST_F(RewardMessages, TheTutorialSummonReplacesAnOwnedSoulAndSetsItsPieces)
{
    // Holding the old record keeps it alive, so the new one cannot reuse its address and pass for
    // the same object.
    const Shared<BaseSoulData> before = mUser->AvailableSouls.at(7);
    Json::Read<ResponseGachaAccept>(R"({"result": 1, "getCharacterInfo": {"7": {"skinId": 7, "level": 1, "grade": 2}},
        "cardPieces": [{"skinId": 7, "count": 6, "getCount": 2}], "items": [null]})")
        .Apply();

    const Shared<BaseSoulData> soul = mUser->AvailableSouls.at(7);
    EXPECT_NE(soul, before);
    // The 6 pieces are the count that was sent, which already includes the 2 gained on top of the
    // 4 owned.
    EXPECT_EQ(std::tuple(soul->Level, soul->Grade, mUser->OwnedCardPieces.at(7)), std::tuple(1, 2, 6));
    EXPECT_TRUE(soul->IsNewlyAdded());

    // The two vote counts are spelled "Up" and "down" in the answer, with different capitals, and
    // both have to be read.
    const auto board = Json::Read<AssessmentListResponse>(
        R"({"avgStar": 3.5, "ratingList": [{"id": 1, "star": 4, "comment": "Fine", "Up": 3, "down": 2}]})");
    EXPECT_EQ(std::tuple(board.AvgStar, board.RatingList.at(0)->UpCount, board.RatingList.at(0)->DownCount),
              std::tuple(3.5f, 3, 2));
}

TEST_F(RewardMessages, ARenameChangesTheTokenButNotTheSequence)
{
    NetworkManager::SetAuthToken("old");
    // Asking for the number moves the sequence on: if this call gives 10, the one after the rename
    // must give 11.
    const int next = NetworkManager::GetNextSequenceID() + 1;

    Json::Read<ChangeNickNameResponse>(R"({"result": true, "changeNameCount": 1, "authToken": "new"})").Apply("Ada");

    EXPECT_EQ(NetworkManager::AuthToken, "new");
    EXPECT_EQ(NetworkManager::GetNextSequenceID(), next);
}
