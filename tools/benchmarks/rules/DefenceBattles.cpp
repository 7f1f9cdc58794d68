#include "battle/modes/CharacterDefence.h"
#include "battle/modes/TowerDefence.h"
#include "engine/io/PackedContent.h"
#include "tests/support/game/BattleSandbox.h"

#include <benchmark/benchmark.h>

namespace
{
// Goal: a character-defence battle with no window and 30 steps a second runs at 300 times real time or more. Monsters
// come on three periods, and the line-up is summoned whenever the gauge allows, so the line fills up and fights.
void CharacterDefenceToTheEnd(benchmark::State& state)
{
    PackedContent::Installed().OpenAll();
    GameTables tables;
    const GameTables::Scope useTables(tables);
    BattleSandbox sandbox;
    const BattleSandbox::DefenceFloor floor = sandbox.AddCharacterDefenceFloor();

    double seconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const Ref<CharacterDefence> mode = sandbox.StageCharacterDefence(floor);
        state.ResumeTiming();

        sandbox.StartBattle();
        mode->StartRoutines(floor.Stage);
        for (int next = 0; sandbox.StepCharacterDefence(*mode, next);)
            ;
        seconds += sandbox.Battle->BattleTime;
        state.PauseTiming();
        mode->Owner().DestroyNow();
        state.ResumeTiming();
    }
    sandbox.NewBattle();

    using Counter = benchmark::Counter;
    state.counters["battle_seconds"] = Counter(seconds, Counter::kAvgIterations);
    state.counters["times_real_time"] = Counter(seconds, Counter::kIsRate);
}
BENCHMARK(CharacterDefenceToTheEnd)->Unit(benchmark::kMillisecond);
} // namespace

namespace
{
// Goal: a tower-defence floor with no window and 30 steps a second runs at 300 times real time or more. Three waves
// walk two paths past souls standing on their spots, as a floor of the sample world has them.
void TowerDefenceToTheEnd(benchmark::State& state)
{
    PackedContent::Installed().OpenAll();
    GameTables tables;
    const GameTables::Scope useTables(tables);
    BattleSandbox sandbox;
    const auto floor = sandbox.AddTowerDefenceFloor();

    double seconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const Ref<TowerDefence> mode = sandbox.StageTowerDefence(*floor);
        state.ResumeTiming();

        sandbox.StartBattle();
        mode->StartRoutines(floor);
        while (sandbox.StepTowerDefence(*mode))
            ;
        seconds += sandbox.Battle->BattleTime;
        state.PauseTiming();
        sandbox.EndTowerDefence(*mode);
        state.ResumeTiming();
    }
    sandbox.NewBattle();

    using Counter = benchmark::Counter;
    state.counters["battle_seconds"] = Counter(seconds, Counter::kAvgIterations);
    state.counters["times_real_time"] = Counter(seconds, Counter::kIsRate);
}
BENCHMARK(TowerDefenceToTheEnd)->Unit(benchmark::kMillisecond);
} // namespace
