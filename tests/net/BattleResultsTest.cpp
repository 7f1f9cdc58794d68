// Battle results as a modified client would report them: the server believes no win that comes sooner after its start
// than the battle could have been fought, no count beyond the stage's bounds, and no end but the one of its start.

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/Stored.h"
#include "devserver/account/Account.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/RaidMessages.h"
#include "tests/support/game/ScreenFixture.h"

#include <boost/json/serialize.hpp>
#include <functional>

using namespace NetworkMessages;
using Enumerations::DailyDungeonType;
using Enumerations::WinResult;

namespace
{
constexpr int kStage = 10101011;

class BattleResults : public ScreenFixture
{
protected:
    BattleResults() : ScreenFixture("veteran") {}

    // Everything that the server keeps of the player but the moment from which the battle points count, which moves
    // with the clock while they are full.
    std::string ServerState()
    {
        // Two saved parts are joined into one text, the account's record and its states, so that a
        // single comparison of two snapshots covers both. The callback passes over accounts with
        // another ID.
        std::string state;
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            if (account.Id != User().ID)
                return;
            DevServer::JsonNode record = DevServer::Stored::Write<DevServer::AccountRecord>(account);
            record.as_object().erase("BattlePointSince");
            state = boost::json::serialize(record) + boost::json::serialize(account.States().Write());
        });
        return state;
    }

    std::string StartStage()
    {
        return Send(AdventureStartRequest{.StageID = kStage, .TeamNumber = 1}).Result().BattleToken;
    }

    // Returns the name of the server's refusal, empty when the end was accepted. The default of
    // 0b111 sets the three lowest star bits.
    std::string EndStage(const std::string& token, int stars = 0b111, WinResult result = WinResult::Win)
    {
        return ErrorOf(AdventureEndRequest{.BattleToken = token, .Result = result, .StarCount = stars});
    }

    // Wins the first stage until it uncovers a raid boss; the server's dice decide when.
    Shared<RaidData> FindRaid()
    {
        // The limit turns a long run of bad luck into a null result, which the callers assert on,
        // instead of an endless loop.
        for (int tries = 0; tries < 60; ++tries)
        {
            const std::string token = StartStage();
            // A win reported at once would be refused, so each try first lets the battle's time
            // pass.
            TestRequests::LetBattleRun();
            const BattleEndResponse won =
                Send(AdventureEndRequest{.BattleToken = token, .Result = WinResult::Win}).Result();
            if (won.FindRaidInfo)
                return won.FindRaidInfo;
        }
        return nullptr;
    }

    static UserData& User() { return *DataManager::UserData(); }
};

// One kind of battle as a pair of closures, so that the same checks run over all four kinds. The
// token that Start returns is what Win takes.
struct Mode
{
    const char* Name;
    std::function<std::string()> Start;
    // The refusal of a win with that token, or empty.
    std::function<std::string(const std::string&)> Win;
};
} // namespace

TEST_F(BattleResults, AWinSoonerThanItsBattleIsRefusedAndChangesNothingWhileTheSameWinLaterCountsOnce)
{
    // The raid comes first because the raid entry below needs the ID of a boss that has been
    // found.
    const Shared<RaidData> raid = FindRaid();
    ASSERT_TRUE(raid) << "no boss in 60 wins";
    const int weekday = static_cast<int>(User().DailyDungeon.DayOfWeek);
    const Mode modes[] = {
        {"stage", [&] { return StartStage(); }, [&](const std::string& token) { return EndStage(token); }},
        {"tower",
         [&] {
             return Send(InfinityTowerStartRequest{.TeamIndex = 1, .CurrentFloor = User().MaxFloor})
                 .Result()
                 .BattleToken;
         },
         [&](const std::string& token) {
             return ErrorOf(InfinityTowerEndRequest{.BattleToken = token, .Result = WinResult::Win});
         }},
        {"temple",
         [&] {
             return Send(DailyDungeonStartRequest{.TeamIndex = 1,
                                                  .DayOfWeek = weekday,
                                                  .DifficultyType = 1,
                                                  .Kind = static_cast<int>(DailyDungeonType::Piece)})
                 .Result()
                 .BattleToken;
         },
         [&](const std::string& token) {
             return ErrorOf(DailyDungeonEndRequest{.BattleToken = token, .Result = WinResult::Win});
         }},
        {"raid",
         [&] {
             return Send(RaidStartRequest{.TeamIndex = 1, .RaidID = raid->RaidID, .RaidFinderID = User().ID})
                 .Result()
                 .BattleToken;
         },
         [&](const std::string& token) {
             return ErrorOf(
                 RaidEndResultRequest{.BattleToken = token, .IsWinResult = WinResult::Win, .TotalDamage = 10});
         }},
    };
    for (const Mode& mode : modes)
    {
        const std::string token = mode.Start();
        ASSERT_FALSE(token.empty()) << mode.Name;
        // Taken after the start, so that the comparison covers the refused end alone and not what
        // starting a battle changes.
        const std::string before = ServerState();
        EXPECT_EQ(mode.Win(token), "NotFoundBattle") << mode.Name << " won at once";
        // Comparing inside EXPECT_TRUE keeps two whole serialized accounts out of a failure's
        // message.
        EXPECT_TRUE(ServerState() == before) << mode.Name << ": a refusal changes nothing";

        TestRequests::LetBattleRun();
        // The token is the one just refused, so an early win must leave the started battle open.
        EXPECT_EQ(mode.Win(token), "") << mode.Name << " won once its battle could have been fought";
        EXPECT_EQ(mode.Win(token), "NotFoundBattle") << mode.Name << ": one end for one start";
    }
}

TEST_F(BattleResults, CountsBeyondTheStagesBoundsAreRefusedAndALossMayComeAtOnce)
{
    const std::string token = StartStage();
    TestRequests::LetBattleRun();
    const std::string before = ServerState();
    // 255 has bits set above the three stars, 0b1000 is the fourth bit alone, and -1 is negative.
    for (const int stars : {255, 0b1000, -1})
    {
        EXPECT_EQ(EndStage(token, stars), "InvalidParameter") << stars;
        EXPECT_TRUE(ServerState() == before) << stars;
    }
    // The first and third star without the second is a valid count. That it is accepted also shows
    // that the three refusals did not use up the token.
    EXPECT_EQ(EndStage(token, 0b101), "");

    // A player may give up the moment a battle starts.
    EXPECT_EQ(EndStage(StartStage(), 0, WinResult::Lose), "");
}

TEST_F(BattleResults, ARaidFightReportsNoDamageBelowNothingAndNoMoreThanTheBossHad)
{
    const Shared<RaidData> raid = FindRaid();
    ASSERT_TRUE(raid);
    const auto start = [&] {
        return Send(RaidStartRequest{.TeamIndex = 1, .RaidID = raid->RaidID, .RaidFinderID = User().ID})
            .Result()
            .BattleToken;
    };
    const std::string token = start();
    // The battle's time passes first, so that the refusal below turns on the negative damage and
    // not on an early end.
    TestRequests::LetBattleRun();
    const std::string before = ServerState();
    EXPECT_EQ(ErrorOf(RaidEndResultRequest{.BattleToken = token, .IsWinResult = WinResult::Lose, .TotalDamage = -500}),
              "InvalidParameter");
    EXPECT_TRUE(ServerState() == before);

    // The same token still serves after the refusal. Damage beyond the boss's health is not
    // refused but cut down: 2147483647 is reported, and the answer counts MaxHp.
    const auto all = Send(RaidEndResultRequest{
        .BattleToken = token, .IsWinResult = WinResult::Win, .TotalDamage = std::numeric_limits<int>::max()});
    ASSERT_TRUE(all.IsSucceeded());
    EXPECT_EQ(all.Result().Damage, raid->Proto()->MaxHp) << "no more than the boss had";
}
