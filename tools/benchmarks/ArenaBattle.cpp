#include "battle/flows/BattleManager.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/SoulMessages.h"
#include "tools/benchmarks/BenchGame.h"

namespace
{
template <class Request>
auto Sent(Driver& player, const Request& message)
{
    auto request = NetworkManager::Instance().SendRequest(message);
    player.WaitUntil([&] { return request.IsDone(); }, "the answer");
    return request;
}

// Goal: an arena battle of the veteran's five against another player's saved team, with no window and 30 steps a
// second, runs at 300 times real time or more. It is the whole flow of the battle scene, as the arena starts it.
void ArenaBattle(benchmark::State& state)
{
    BenchGame bench;
    Driver& player = bench.Player();
    bench.EnterLobby();
    std::vector<int> team;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        if (soul->HasSoul() && team.size() < 5)
            team.push_back(id);
    }
    Sent(player, NetworkMessages::SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", team}}});
    const auto party = MakeShared<PartyData>();
    std::ranges::copy(team, party->SoulIDs.begin());
    DataManager::UserData()->ArenaParties["1"] = party;

    double seconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const auto start = Sent(player, NetworkMessages::ArenaStartRequest{});
        start.Result().Apply();
        GameInstance::SetBattleInfo(start.Result().ToArenaInfo(start.Result().Opponent->id, 0,
                                                               Enumerations::ArenaBattleType::World,
                                                               Enumerations::ArenaTabType::Ranking, {}));
        seconds += bench.FightTimed(state);
        state.ResumeTiming();
    }
    BenchGame::ReportBattleSeconds(state, seconds);
}
BENCHMARK(ArenaBattle)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
