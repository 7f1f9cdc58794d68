#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "battle/model/recording/ReplayStream.h"
#include "core/app/GameInstance.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "devserver/routes/ArenaRules.h"
#include "devserver/routes/TeamPower.h"
#include "engine/runtime/Format.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/SoulMessages.h"
#include "tests/support/game/Requests.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
class ArenaBattle : public ScreenFixture
{
protected:
    explicit ArenaBattle(std::string account = "veteran") : ScreenFixture(std::move(account)) {}

    // Fights the opponent of that start answer under the token to the end, and answers the recording.
    std::vector<uint8_t> Fight(const NetworkMessages::ArenaStartResponse& start, const std::string& token)
    {
        const Shared<ArenaBattleInfo> info = start.ToArenaInfo(
            start.Opponent->id, 0, Enumerations::ArenaBattleType::World, Enumerations::ArenaTabType::Ranking, {});
        info->BattleToken = token;
        GameInstance::SetBattleInfo(info);
        GameInstance::Get()->ChangeSceneAsync("BattleScene");
        Shared<BattleGroup> battle;
        Player.WaitUntil(
            [&] {
                const Ref<BattleManager> manager = BattleManager::Instance();
                battle = manager && !manager->BattleGroups().empty() ? manager->BattleGroups().at(0) : nullptr;
                return battle && battle->IsInBattle();
            },
            "the battle", 120);
        Player.WaitUntil([&] { return !battle->IsInBattle(); }, "the battle's end", 400);
        Winners.push_back(BattleManager::IsPlayerVictory(*battle, battle->ForceEnded, false));
        Standing.push_back(static_cast<int>(std::ranges::count_if(
            battle->AllFighters(), [](const FighterRef& fighter) { return fighter->IsPlayer && !fighter->IsDead(); })));
        Player.RunSeconds(8);
        return std::dynamic_pointer_cast<ReplayStream>(battle->Stream)->GetByteArray();
    }

    std::vector<bool> Winners;
    // The player's souls still standing at each battle's end.
    std::vector<int> Standing;
};
} // namespace

TEST_F(ArenaBattle, TheSameTokenFightsTheSameBattle)
{
    std::vector<int> team;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul() && team.size() < 5)
            team.push_back(id);
    }
    Send(NetworkMessages::SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", team}}});
    const auto party = MakeShared<PartyData>();
    std::ranges::copy(team, party->SoulIDs.begin());
    DataManager::UserData()->ArenaParties["1"] = party;
    const auto start = Send(NetworkMessages::ArenaStartRequest{});
    ASSERT_TRUE(start.IsSucceeded());
    start.Result().Apply();

    const std::vector<uint8_t> first = Fight(start.Result(), "7x7x1234");
    // A broadcast fights the same battle, and goes back to its console.
    DataManager::UserData()->IsBroadcasting = true;
    const std::vector<uint8_t> second = Fight(start.Result(), "7x7x1234");
    Player.WaitUntil([] { return Scenes::Active().Name() == "BroadcastScene"; }, "the console", 30);
    DataManager::UserData()->IsBroadcasting = false;
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Winners[0], Winners[1]);
}

namespace
{
constexpr int kFirstStage = 10101011;
constexpr int kSeeds = 8;

// A new account that has just reached the arena's level by winning the first stage, as the lesson's journey does, its
// first souls at the level that the parameter raises them to: a newcomer who has played longer brings them further.
class FirstArenaBattle : public ArenaBattle, public testing::WithParamInterface<int>
{
protected:
    FirstArenaBattle() : ArenaBattle("new")
    {
        const int level = GameTables::Current().GameSettings.ContentsUnlockLevel_Arena - 1;
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            account.Level = level;
            account.Exp = GameTables::Current().AccountStats[level]->Exp - 1;
        });
        Game.LogIn();
        const auto started = Send(NetworkMessages::AdventureStartRequest{.StageID = kFirstStage, .TeamNumber = 1});
        TestRequests::LetBattleRun();
        const auto won = Send(NetworkMessages::AdventureEndRequest{.BattleToken = started.Result().BattleToken,
                                                                   .Result = Enumerations::WinResult::Win});
        started.Result().Apply();
        won.Result().Apply()->ApplyPartySouls();
        const uint64_t me = DataManager::UserData()->ID;
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            if (account.Id == me)
                for (auto& [id, soul] : account.Souls)
                    soul.Level = std::max(soul.Level, GetParam());
        });
        Game.LogIn();
        const auto info = Send(NetworkMessages::ArenaInfoRequest{});
        info.Result().Apply();
    }

    // Every invented player whom the server may offer the account, for any nation that it may choose.
    std::vector<const DevServer::ArenaRules::Invented*> Offered()
    {
        int power = 0;
        const uint64_t me = DataManager::UserData()->ID;
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            if (account.Id == me)
                power = DevServer::TeamPower(GameTables::Current(), account, DevServer::ArenaRules::ArenaTeam(account));
        });
        std::map<int, std::vector<const DevServer::ArenaRules::Invented*>> byNation;
        for (const DevServer::ArenaRules::Invented& one : DevServer::ArenaRules::InventedPlayers(GameTables::Current()))
        {
            byNation[0].push_back(&one);
            byNation[one.Nation].push_back(&one);
        }
        std::vector<const DevServer::ArenaRules::Invented*> offered;
        for (const auto& [nation, choices] : byNation)
            for (const auto* one : DevServer::ArenaRules::Offered(choices, power, false))
                if (std::ranges::count(offered, one) == 0)
                    offered.push_back(one);
        return offered;
    }
};
} // namespace

// The first team that the arena opens with beats every opponent that the server may offer a newcomer, under each of a
// number of the battle's seeds and with more than half of it standing, so the win that the second arena lesson follows
// comes by the game's own battle, not by a lucky seed.
TEST_P(FirstArenaBattle, TheFirstTeamBeatsEveryOpponentOfferedToANewcomerByAMarginUnderEightSeeds)
{
    ASSERT_EQ(DataManager::UserData()->AccountLevel, GameTables::Current().GameSettings.ContentsUnlockLevel_Arena);
    const auto offered = Offered();
    ASSERT_GE(offered.size(), 3u);
    // Each opponent's team as a start hands it over; the battles come after, as a battle's end leaves the pipeline to
    // its result.
    std::vector<NetworkMessages::ArenaStartResponse> starts;
    for (const DevServer::ArenaRules::Invented* opponent : offered)
    {
        const auto start = Send(NetworkMessages::ArenaStartRequest{.IsFriend = true, .FriendId = opponent->Id});
        ASSERT_TRUE(start.IsSucceeded());
        start.Result().Apply();
        starts.push_back(start.Result());
    }
    for (const NetworkMessages::ArenaStartResponse& start : starts)
    {
        SCOPED_TRACE(start.Opponent->Name);
        for (int seed = 0; seed < kSeeds; ++seed)
        {
            Fight(start, Format("{0}x{1}x{2}", DataManager::UserData()->ID, seed + 1, 1000 + seed * 1777));
            EXPECT_TRUE(Winners.back()) << "seed " << seed;
            EXPECT_GE(Standing.back(), 3) << "seed " << seed << ": by a margin, more than half the team standing";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SoulLevels, FirstArenaBattle, testing::Values(1, 3, 5, 7));
