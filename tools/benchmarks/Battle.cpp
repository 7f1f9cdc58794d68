/*
 * Times whole sandbox battles between two equal teams and reports how much faster than real time
 * they run. Each iteration reseeds the random numbers and builds both teams with the clock paused,
 * so only the start and the stepping to the end are measured. The poison effect is added once,
 * before the loop, and its id goes to the souls of every battle.
 */
#include "engine/runtime/Random.h"
#include "tests/support/game/BattleSandbox.h"

#include <benchmark/benchmark.h>

namespace
{
using enum BattleSentenceType;

// Each has a poisoning projectile, an area blow that steals life, and a few passives.
void AddTeam(BattleSandbox& sandbox, bool isPlayer, int size, float poisonId)
{
    constexpr int kRowLength = 10;
    for (int place = 0; place < size; ++place)
    {
        // Rows hold ten and stand one behind the other, mirrored in x: place 12 is row 1, column
        // 2, so x is -6 or 6 and z is -6.
        const int row = place / kRowLength;
        SoulController& soul = sandbox.AddSoul(
            isPlayer, {.Passive = {{PASSIVE_REFLECT_DAMAGE, {0.1f}},
                                   {PASSIVE_ATTACKBUFF_HP, {0.5f, 1, 0.3f}},
                                   {PASSIVE_HEALTHBASE_HEAL_ONCE, {0.3f, 1, 0.2f}}},
                       .Skill1 = {{SKILL_APPLY_EFFECT, {0, 1, poisonId, 5}}},
                       .Skill2 = {{SKILL_ATTCKDAMAGE_ABSORB, {0.3f}}},
                       .Skill1Animation = "Shoot",
                       .Skill2Animation = "Sweep",
                       .Position = Vec3((isPlayer ? -1 : 1) * (4 + 2 * row), 0, 2 * (place % kRowLength) - kRowLength),
                       .Fights = true});
        soul.AutoSkill = true;
        soul.Skills[1]->MaxTargetCount = 3;
        soul.SetHp(3000);
    }
}

// Goal: five against five, with no window and 30 steps a second, runs at 300 times real time or more.
void FightToTheEnd(benchmark::State& state)
{
    // In battle seconds: a fight that neither side wins ends here and still counts.
    constexpr float kLongestBattle = 120;
    GameTables tables;
    const GameTables::Scope useTables(tables);
    BattleSandbox sandbox;
    const auto poisonId = static_cast<float>(sandbox.AddEffect({{EFFECT_DAMAGE_OVER_TIME, {1, 0.2f}}})->ID);
    double seconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        Random::Seed(1);
        sandbox.NewBattle();
        for (const bool isPlayer : {true, false})
            AddTeam(sandbox, isPlayer, static_cast<int>(state.range()) / 2, poisonId);
        state.ResumeTiming();

        sandbox.StartBattle();
        while (sandbox.Battle->IsInBattle() && sandbox.Battle->BattleTime < kLongestBattle)
            RunFrames();
        seconds += sandbox.Battle->BattleTime;
    }
    sandbox.NewBattle();

    using Counter = benchmark::Counter;
    // With 3 battles of 40 seconds each in 0.2 measured seconds, these read 40 and 600.
    state.counters["battle_seconds"] = Counter(seconds, Counter::kAvgIterations);
    state.counters["times_real_time"] = Counter(seconds, Counter::kIsRate);
    state.counters["per_step"] = Counter(seconds / kTestFrameTime, Counter::kIsRate | Counter::kInvert);
}
// The argument counts both teams, so 10 is five a side.
BENCHMARK(FightToTheEnd)->ArgName("fighters")->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);
} // namespace
