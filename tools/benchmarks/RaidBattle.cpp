#include "battle/flows/BattleManager.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "core/app/GameInstance.h"
#include "core/state/RaidData.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "tools/benchmarks/BenchGame.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kStage = 10101011;

template <class Request>
auto Sent(Driver& player, const Request& message)
{
    auto request = NetworkManager::Instance().SendRequest(message);
    player.WaitUntil([&] { return request.IsDone(); }, "the answer");
    return request;
}

// Wins the first stage until the server's dice uncover a raid boss.
Shared<RaidData> FindRaid(Driver& player)
{
    for (int tries = 0; tries < 60; ++tries)
    {
        const auto start = Sent(player, NetworkMessages::AdventureStartRequest{.StageID = kStage, .TeamNumber = 1});
        // The server believes no win that comes sooner than the battle could have been fought.
        WallClock::Advance(TimeSpan::FromSeconds(10));
        const auto end = Sent(player, NetworkMessages::AdventureEndRequest{.BattleToken = start.Result().BattleToken,
                                                                           .Result = Enumerations::WinResult::Win});
        if (end.Result().FindRaidInfo)
            return end.Result().FindRaidInfo;
    }
    throw std::runtime_error("No raid boss was found");
}

// Goal: a friend raid of the veteran's team against a boss, with no window and 30 steps a second, runs at 300 times
// real time or more, for as long as the souls or the boss last, at most the raid's five minutes. It is the whole flow
// of the battle scene, as the raid window starts it.
void RaidBattle(benchmark::State& state)
{
    BenchGame bench;
    Driver& player = bench.Player();
    bench.EnterLobby();
    const Shared<RaidData> raid = FindRaid(player);

    double seconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const auto start = Sent(player, NetworkMessages::RaidStartRequest{
                                            .TeamIndex = 1, .RaidID = raid->RaidID, .RaidFinderID = raid->FindUserID});
        start.Result().Apply();
        GameInstance::SetBattleInfo(start.Result().ToRaidInfo(Enumerations::StageType::FRIENDRAID, 0, raid));
        seconds += bench.FightTimed(state);
        state.ResumeTiming();
    }
    BenchGame::ReportBattleSeconds(state, seconds);
}
BENCHMARK(RaidBattle)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
