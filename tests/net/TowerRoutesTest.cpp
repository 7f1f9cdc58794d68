/*
 * Plays the infinity tower against the development server: climbing floors, sweeping them and
 * reading the ranking. Start and End carry a battle's token from one request to the other, and End
 * applies the answer, so the floor, the plays and the gems can be read from the user afterwards.
 * Sweeps and the ranking are checked on the answers alone.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "tests/support/game/ScreenFixture.h"

using namespace NetworkMessages;
using Enumerations::WinResult;

namespace
{
class TowerRoutes : public ScreenFixture
{
protected:
    // A refused start gives an empty token, which the tests compare with "" to check that a floor
    // is closed.
    std::string Start(int floor)
    {
        const auto request = Send(InfinityTowerStartRequest{.TeamIndex = 1, .CurrentFloor = floor});
        return request.IsSucceeded() ? request.Result().BattleToken : "";
    }

    BattleEndResponse End(std::string token, WinResult result)
    {
        TestRequests::LetBattleRun();
        const BattleEndResponse answer =
            Send(InfinityTowerEndRequest{.BattleToken = std::move(token), .Result = result}).Result();
        answer.ApplyInfinityTower();
        return answer;
    }

    static UserData& User() { return *DataManager::UserData(); }
};
} // namespace

TEST_F(TowerRoutes, AWinClimbsOneFloorAndPaysTheFirstClearOnceWhileALossOnlyCostsAPlay)
{
    ASSERT_EQ(User().MaxFloor, 1);
    // Three battles are fought to their end below, two on floor 1 and one on floor 2, so at least
    // 3 plays are needed.
    const int plays = User().TowerPlayCount;
    ASSERT_GT(plays, 2);
    const int gems = User().BonusGem;

    const BattleEndResponse lost = End(Start(1), WinResult::Lose);
    EXPECT_EQ(lost.MaxFloor, 1);
    EXPECT_EQ(User().TowerPlayCount, plays - 1);

    const BattleEndResponse won = End(Start(1), WinResult::Win);
    // The value is the floor to fight next, not the last one cleared: it starts at 1, stays there
    // after a loss and becomes 2 when floor 1 is won.
    EXPECT_EQ(won.MaxFloor, 2);
    EXPECT_EQ(User().TowerPlayCount, plays - 2);
    EXPECT_EQ(User().BonusGem, gems + DataManager::Stages()[11000001]->FirstClearReward.Count);

    EXPECT_EQ(Start(1), "") << "a cleared floor is swept, not fought";
    EXPECT_EQ(Start(3), "") << "floors are climbed one at a time";
    // No start has returned this token, so there is no battle for it to end.
    EXPECT_FALSE(Send(InfinityTowerEndRequest{.BattleToken = "tower2-0", .Result = WinResult::Win}).IsSucceeded());
    // End takes its token by value, so this copy is still whole when it is sent a second time.
    const std::string token = Start(2);
    End(token, WinResult::Lose);
    EXPECT_FALSE(Send(InfinityTowerEndRequest{.BattleToken = token, .Result = WinResult::Win}).IsSucceeded())
        << "a token is spent once";
}

TEST_F(TowerRoutes, SweepsAreFreeThenPricedFromTheFirstCostAndRunOut)
{
    // Sweeping is for cleared floors, so floor 1 has to be won first.
    End(Start(1), WinResult::Win);
    // Two prices mean three sweeps in all: one free and two paid.
    const std::vector<int>& costs = DataManager::GameSettings().InfinityCostGem;
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_FALSE(Send(InfinityTowerSweepRequest{.Type = 1}).IsSucceeded()) << "the first sweep is free";

    const auto sweep = [&](int type) {
        const auto request = Send(InfinityTowerSweepRequest{.Type = type});
        return request.IsSucceeded() ? std::optional(request.Result()) : std::nullopt;
    };
    const auto free = sweep(0);
    ASSERT_TRUE(free);
    // This is the number of sweeps left, so it is 2 after the free one; the gems beside it are the
    // price of the next sweep, not of this one.
    EXPECT_EQ(free->TowerSweepCount, 2);
    EXPECT_EQ(free->TowerSweepUseGem, costs[0]);
    EXPECT_GT(free->GetGold, 0);

    // Either kind of gem may pay, so their sum is compared. It has to cover both prices, or the
    // second paid sweep would fail for want of gems.
    const int gems = *free->BonusGem + *free->CashGem;
    ASSERT_GE(gems, costs[0] + costs[1]);
    const auto second = sweep(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second->BonusGem + *second->CashGem, gems - costs[0]);
    EXPECT_EQ(second->TowerSweepUseGem, costs[1]);
    ASSERT_TRUE(sweep(1));
    EXPECT_FALSE(sweep(1)) << "no sweeps are left";
}

TEST_F(TowerRoutes, TheRankingNamesPlayersByFloor)
{
    const InfinityTowerFriendResponse answer = Send(InfinityTowerFriendRequest{}).Result();
    // Players are grouped under their floor, so the key 1 is a floor and not a rank or a user.
    ASSERT_TRUE(answer.Dic_Friend.contains(1));
    EXPECT_FALSE(answer.Dic_Friend.at(1).empty());
    EXPECT_FALSE(answer.Dic_Friend.at(1)[0]->Name.empty());
}
