/*
 * Plays temples, friend raids and the raid point store against the development server, checking
 * both the answers and the user data they are applied to. The fixture's helpers pair each battle's
 * start with its end through the token that the start returns. Gems, entry counts, raid points and
 * boss hit points carry over from one request to the next within a test, so the order of the
 * requests is part of what is checked. Tests that expect a refusal look at IsSucceeded or at an
 * empty optional and do not apply the answer.
 */
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/StoreMessages.h"
#include "tests/support/game/ScreenFixture.h"

using namespace NetworkMessages;
using Enumerations::DailyDungeonType;
using Enumerations::WinResult;

namespace
{
constexpr int kStage = 10101011;

class TempleAndRaidRoutes : public ScreenFixture
{
protected:
    TempleAndRaidRoutes() : ScreenFixture("veteran") {}

    // A refusal becomes an empty optional, so a test can check it as a plain condition. An
    // accepted entry is applied before it is returned, so the counts and gems read next are
    // already the new ones. A day of 0 stands for today.
    std::optional<DailyDungeonStartResponse> EnterTemple(DailyDungeonType kind, int difficulty, int day = 0)
    {
        const auto request = Send(DailyDungeonStartRequest{.TeamIndex = 1,
                                                           .DayOfWeek = day ? day : Today(),
                                                           .DifficultyType = difficulty,
                                                           .Kind = static_cast<int>(kind)});
        if (!request.IsSucceeded())
            return std::nullopt;
        request.Result().Apply();
        return request.Result();
    }

    // Ends a battle that is expected to be accepted and applies its answer. It has no way to
    // report a refusal, so tests that expect one send the end request themselves.
    BattleEndResponse EndTemple(std::string token, WinResult result)
    {
        TestRequests::LetBattleRun();
        const BattleEndResponse answer =
            Send(DailyDungeonEndRequest{.BattleToken = std::move(token), .Result = result}).Result();
        answer.ApplyDailyDungeon();
        return answer;
    }

    // Wins the first stage until it uncovers a raid boss; the server's dice decide when.
    Shared<RaidData> FindRaid()
    {
        // Sixty wins bound the search, and null comes back if none of them found a boss, so
        // callers assert the result before using it. Every try starts a battle of its own, because
        // a token cannot be used for a second end.
        for (int tries = 0; tries < 60; ++tries)
        {
            const auto started = Send(AdventureStartRequest{.StageID = kStage, .TeamNumber = 1});
            TestRequests::LetBattleRun();
            const BattleEndResponse won =
                Send(AdventureEndRequest{.BattleToken = started.Result().BattleToken, .Result = WinResult::Win})
                    .Result();
            if (won.FindRaidInfo)
                return won.FindRaidInfo;
        }
        return nullptr;
    }

    // The day comes from the user's state rather than the local clock, so it agrees with what the
    // server sent.
    static int Today() { return static_cast<int>(User().DailyDungeon.DayOfWeek); }
    // Looks the user up on each call: logging in as another device changes whose data this
    // returns.
    static UserData& User() { return *DataManager::UserData(); }
};
} // namespace

TEST_F(TempleAndRaidRoutes, TemplesOpenOneDifficultyAtATimeTodayOnlyAndChargeGemsOnceTheFreeEntriesAreUsed)
{
    const auto& settings = DataManager::GameSettings();
    ASSERT_EQ(User().DailyDungeon.PieceProgress.size(), 7u) << "every weekday is listed";
    ASSERT_EQ(User().DailyDungeon.GetFreeCount(DailyDungeonType::Piece), settings.DDungeonFreeEnterCnt);

    EXPECT_FALSE(EnterTemple(DailyDungeonType::Piece, 2)) << "Normal opens once Easy is cleared";
    // Days run from 1 to 7, and this picks the day after today: 3 gives 4, and 7 wraps round to 1.
    // It can therefore never be today.
    EXPECT_FALSE(EnterTemple(DailyDungeonType::Piece, 1, Today() % 7 + 1)) << "only today's temple is open";
    EXPECT_FALSE(EnterTemple(DailyDungeonType::None, 1));

    const auto first = EnterTemple(DailyDungeonType::Piece, 1);
    ASSERT_TRUE(first);
    EndTemple(first->BattleToken, WinResult::Lose);
    EXPECT_EQ(User().DailyDungeon.GetAvailableDifficulty(DailyDungeonType::Piece, User().DailyDungeon.DayOfWeek),
              Enumerations::StageDifficulty::Easy)
        << "a loss clears nothing";
    // A second battle is open before the first token is sent again, so that token is refused for
    // being spent and not for want of a battle.
    const auto second = EnterTemple(DailyDungeonType::Piece, 1);
    ASSERT_TRUE(second);
    EXPECT_FALSE(
        Send(DailyDungeonEndRequest{.BattleToken = first->BattleToken, .Result = WinResult::Win}).IsSucceeded())
        << "a token is spent once";
    EndTemple(second->BattleToken, WinResult::Win);
    EXPECT_EQ(User().DailyDungeon.GetAvailableDifficulty(DailyDungeonType::Piece, User().DailyDungeon.DayOfWeek),
              Enumerations::StageDifficulty::Normal);
    // Three entries were refused above and two accepted, and only the accepted ones count, whether
    // lost or won. Both were free, which leaves no free entry.
    EXPECT_EQ(User().DailyDungeon.GetTotalCount(DailyDungeonType::Piece), 2);
    EXPECT_EQ(User().DailyDungeon.GetFreeCount(DailyDungeonType::Piece), 0);

    // Paid entries follow, priced by their number, until the day's entries run out.
    for (int paid = 0; paid + settings.DDungeonFreeEnterCnt < settings.TemplePieceMaxCnt; ++paid)
    {
        // Bonus and paid gems are added up because a price may be drawn from either. With 2 free
        // entries and a maximum of 5, the loop pays for entries 0, 1 and 2.
        const int gems = User().BonusGem + User().CashGem;
        const auto entry = EnterTemple(DailyDungeonType::Piece, 2);
        ASSERT_TRUE(entry) << paid;
        // Once the list of prices ends, its last price repeats: with two prices, the paid entries
        // 0, 1 and 2 use the prices at 0, 1 and 1. A kind of gem that the answer leaves out counts
        // as 0.
        EXPECT_EQ(gems - (entry->BonusGem.value_or(0) + entry->PaidGem.value_or(0)),
                  settings.DDungeonCashEnterCnt.at(std::min<size_t>(paid, settings.DDungeonCashEnterCnt.size() - 1)));
        // Losing still uses up the entry and closes the battle before the next one starts.
        EndTemple(entry->BattleToken, WinResult::Lose);
    }
    // Easy has been open from the start, so this refusal can only come from the entries being used
    // up.
    EXPECT_FALSE(EnterTemple(DailyDungeonType::Piece, 1));
    EXPECT_TRUE(EnterTemple(DailyDungeonType::Class, 1)) << "each kind counts its own entries";
}

TEST_F(TempleAndRaidRoutes, AFoundBossLosesItsHitPointsToFightsAndSweepsAndPaysItsRewardOnce)
{
    // The finder fights alone here, so every point of damage and every share of the reward belongs
    // to this one user.
    const Shared<RaidData> found = FindRaid();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->FindUserID, User().ID);
    EXPECT_EQ(found->CurrentBossHp, found->Proto()->MaxHp);

    const FriendRaidListResponse list = Send(FriendRaidListRequest{}).Result();
    ASSERT_EQ(list.FriendRaidInfos.size(), 1u) << "one boss at a time";
    EXPECT_EQ(list.RaidInfo->FreeTicket, DataManager::GameSettings().FreeFriendRaidTicket);
    EXPECT_FALSE(Send(RaidSweepResultRequest{.ID = User().ID}).IsSucceeded()) << "a sweep repeats a fight";

    // With 1000 hit points, the first fight takes 333 and leaves 667, the sweep takes 333 again
    // and leaves 334, and the last fight claims 10000 but is cut to 334, which is 1000 - 2 * 333.
    const int maxHp = found->Proto()->MaxHp;
    // Returns the request itself, so the caller picks the result from it. The start is checked
    // with EXPECT because ASSERT needs a function that returns nothing. The damage is whatever the
    // caller reports.
    const auto fight = [&](int damage) {
        const auto start = Send(RaidStartRequest{.TeamIndex = 1, .RaidID = found->RaidID, .RaidFinderID = User().ID});
        EXPECT_TRUE(start.IsSucceeded());
        TestRequests::LetBattleRun();
        return Send(RaidEndResultRequest{
            .BattleToken = start.Result().BattleToken, .IsWinResult = WinResult::Win, .TotalDamage = damage});
    };
    const RaidEndResultResponse hit = fight(maxHp / 3).Result();
    EXPECT_EQ(hit.BossHp, maxHp - maxHp / 3);
    EXPECT_GT(hit.GetPoint, 0);
    // The season's total equals this gain only because the user had no raid points in it before.
    EXPECT_EQ(hit.TotalPoint, hit.GetPoint);
    EXPECT_GT(hit.NewRank, 0);

    const RaidUserInfoResponse member =
        Send(RaidUserInfoRequest{.FinderId = User().ID, .RaidId = found->RaidID, .TargetMemberId = User().ID}).Result();
    EXPECT_EQ(member.Name, User().UserName);
    EXPECT_EQ(member.MaxDamage, maxHp / 3);
    EXPECT_EQ(member.Dic_SoulData.size(), 5u) << "the team that fought";
    const RaidRankListResponse fighters =
        Send(FriendRaidRankListRequest{.RaidId = found->RaidID, .FinderId = User().ID}).Result();
    ASSERT_EQ(fighters.List_RankData.size(), 1u);
    // In the ranking of a single boss the points are the damage dealt; in the season's ranking
    // further down they are raid points.
    EXPECT_EQ(fighters.MyRankData->Point, maxHp / 3);

    // The ID of a sweep names the boss's finder, not the boss. It comes after the fight, whose
    // damage it repeats.
    const RaidEndResultResponse swept = Send(RaidSweepResultRequest{.ID = User().ID}).Result();
    EXPECT_EQ(swept.Damage, maxHp / 3) << "a sweep deals the best damage again";
    EXPECT_FALSE(Send(RaidRewardRequest{.RaidFinderId = User().ID, .RaidId = found->RaidID}).IsSucceeded())
        << "a living boss pays nothing";

    const RaidEndResultResponse kill = fight(maxHp * 10).Result();
    EXPECT_EQ(kill.BossHp, 0);
    EXPECT_EQ(kill.Damage, maxHp - 2 * (maxHp / 3)) << "no fight takes more than the boss has";
    // A dead boss can no longer be fought, but its reward is still to be claimed.
    EXPECT_FALSE(
        Send(RaidStartRequest{.TeamIndex = 1, .RaidID = found->RaidID, .RaidFinderID = User().ID}).IsSucceeded());

    const RaidRewardResponse reward =
        Send(RaidRewardRequest{.RaidFinderId = User().ID, .RaidId = found->RaidID}).Result();
    // The same user found the boss and struck the last blow, so both of these shares are paid.
    EXPECT_GT(reward.FindReward, 0);
    EXPECT_GT(reward.LastHitReward, 0);
    EXPECT_FALSE(Send(RaidRewardRequest{.RaidFinderId = User().ID, .RaidId = found->RaidID}).IsSucceeded())
        << "a reward is claimed once";

    const RaidRankListResponse season = Send(FriendRaidTotalRankListRequest{}).Result();
    ASSERT_TRUE(season.MyRankData);
    // The season adds up the gains of the two fights and the sweep and the three shares of the
    // reward. The refused second claim must not appear in the sum.
    EXPECT_EQ(season.MyRankData->Point, hit.GetPoint + swept.GetPoint + kill.GetPoint + reward.FindReward +
                                            reward.RankReward + reward.LastHitReward);
    EXPECT_GT(season.List_RankData.size(), 5u) << "the sample world's raiders rank too";
}

TEST_F(TempleAndRaidRoutes, RaidPointGoodsAreBoughtWithRaidPointsWithinTheirLimit)
{
    constexpr int kWeeklyGoods = 92;
    const auto row = DataManager::Stores()[kWeeklyGoods];
    ASSERT_EQ(row->Payment_Type, Enumerations::StorePaymentType::FriendRaidPoint);
    ASSERT_TRUE(User().StoreProducts.contains(kWeeklyGoods)) << "the state lists the goods' limits";
    const int points = User().CurrentFriendRaidPoint;
    const int gems = User().BonusGem;
    // Buys up to the full limit, which needs an untouched limit and enough raid points at the
    // start; otherwise a purchase inside the loop is refused.
    for (int bought = 0; bought < row->TotalLimitCount; ++bought)
    {
        const auto buy = Send(ShopBuyRequest{.ItemID = kWeeklyGoods});
        ASSERT_TRUE(buy.IsSucceeded()) << bought;
        buy.Result().Apply();
    }
    // The table holds the price as text, so it is converted before it is multiplied.
    EXPECT_EQ(User().CurrentFriendRaidPoint, points - row->TotalLimitCount * std::stoi(row->Goods_Price));
    EXPECT_EQ(User().BonusGem, gems);
    // This count is what is left to buy, not what was bought, so it ends at 0 and the next
    // purchase is refused.
    EXPECT_EQ(User().StoreProducts.at(kWeeklyGoods).PurchaseLimitCount, 0);
    EXPECT_FALSE(Send(ShopBuyRequest{.ItemID = kWeeklyGoods}).IsSucceeded());
}

TEST_F(TempleAndRaidRoutes, RaidTicketGoodsAddTicketsThatTheStoreShowsItself)
{
    constexpr int kRaidTicketGoods = 142;
    const auto row = DataManager::Stores()[kRaidTicketGoods];
    ASSERT_EQ(row->Payment_Type, Enumerations::StorePaymentType::FriendRaidPoint);
    ASSERT_EQ(row->Goods_Sub_Type, ProtoData::SystemItemProto::FRIENDRAID_TICKET);
    const int tickets = User().OriRaidTicket();
    const int points = User().CurrentFriendRaidPoint;
    // Applying the answer changes the user's tickets and points and also returns the items to
    // show. The two are checked apart: the tickets must rise while the list stays empty.
    const NetworkMessages::ShopBuyResponse::ApplyResult bought =
        Send(ShopBuyRequest{.ItemID = row->ID}).Result().Apply();
    EXPECT_EQ(User().OriRaidTicket(), tickets + row->Goods_Count);
    EXPECT_EQ(User().CurrentFriendRaidPoint, points - std::stoi(row->Goods_Price));
    EXPECT_TRUE(bought.Items.empty())
        << "the store adds the tickets' card itself, so the answer must not list them again";
}

TEST_F(TempleAndRaidRoutes, OnlyFriendsOfTheFinderSeeAndFightABossAndOnlyOnceItIsOpened)
{
    // Each log-in changes whose data User() returns, so every ID is read right after its own
    // log-in. The log-in without a device goes back to the finder, who then sends the friend
    // request and finds the boss.
    Game.LogIn("friend-device");
    const uint64_t friendId = User().ID;
    Game.LogIn("stranger-device");
    const uint64_t strangerId = User().ID;
    Game.LogIn();
    const uint64_t finderId = User().ID;
    Send(NetworkMessages::RequestFriendRequest{.UserID = friendId});
    const Shared<RaidData> found = FindRaid();
    ASSERT_TRUE(found);

    // Leaves the given device logged in, and the requests after each call rely on it: the starts
    // that follow are sent as the friend or as the stranger, not as the finder.
    const auto listed = [&](const std::string& device) {
        Game.LogIn(device);
        return Send(FriendRaidListRequest{}).Result().FriendRaidInfos.size();
    };
    Game.LogIn("friend-device");
    ASSERT_TRUE(Send(NetworkMessages::AcceptFriendRequest{.UserID = finderId}).IsSucceeded());
    EXPECT_EQ(listed("friend-device"), 0u) << "a boss not yet opened is the finder's alone";
    EXPECT_FALSE(
        Send(RaidStartRequest{.TeamIndex = 1, .RaidID = found->RaidID, .RaidFinderID = finderId}).IsSucceeded());

    // Only the finder can open the boss to friends, so the test returns to that account first; the
    // next call switches to the friend again.
    Game.LogIn();
    ASSERT_TRUE(Send(FriendRaidSupportRequest{}).IsSucceeded());
    EXPECT_EQ(listed("friend-device"), 1u);
    EXPECT_TRUE(
        Send(RaidStartRequest{.TeamIndex = 1, .RaidID = found->RaidID, .RaidFinderID = finderId}).IsSucceeded());
    EXPECT_EQ(listed("stranger-device"), 0u) << "nor does anyone else see it";
    // Still logged in as the stranger, who knows the right boss and finder and is refused all the
    // same.
    EXPECT_FALSE(
        Send(RaidStartRequest{.TeamIndex = 1, .RaidID = found->RaidID, .RaidFinderID = finderId}).IsSucceeded());
    EXPECT_FALSE(Send(RaidSweepResultRequest{.ID = finderId}).IsSucceeded());
    EXPECT_NE(strangerId, friendId);
}

TEST_F(TempleAndRaidRoutes, OnceTheFreeEntriesAreUsedOnlyTheHarderDifficultiesArePaidFor)
{
    // The settings are changed on a copy, which is then handed to the server as a whole, so the
    // edit itself leaves the current tables alone. With the limit at 1, only difficulty 1 may use
    // free entries.
    auto tables = std::make_shared<GameTables>(GameTables::Current());
    tables->GameSettings.DDungeonFreeDifficulty = 1;
    Game.Server().SetTables(tables);
    for (int free = 0; free < tables->GameSettings.DDungeonFreeEnterCnt; ++free)
    {
        const auto entry = EnterTemple(DailyDungeonType::Piece, 1);
        ASSERT_TRUE(entry) << free;
        // The wins matter: clearing Easy opens Normal, so the paid entry at the end is not stopped
        // by a locked difficulty.
        EndTemple(entry->BattleToken, WinResult::Win);
    }
    EXPECT_FALSE(EnterTemple(DailyDungeonType::Piece, 1)) << "Easy is entered only for free";
    EXPECT_TRUE(EnterTemple(DailyDungeonType::Piece, 2));
}
