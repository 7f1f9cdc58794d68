/*
 * Times whole battles between two equal teams, without drawing, for 10, 40 and 160 fighters.
 * Tables, sandbox and the poison effect are made once; each iteration then stages fresh teams with
 * the clock paused and steps the battle to its end with the clock running. The battle time summed
 * over the iterations feeds the counters.
 */
#include "engine/io/PackedContent.h"
#include "tests/support/game/BattleSandbox.h"

#include <benchmark/benchmark.h>

namespace
{
using enum BattleSentenceType;

// Real figures, half of them archers, each with a poisoning skill, a heal and a few passives.
void AddTeam(BattleSandbox& sandbox, bool isPlayer, int size, float poisonId)
{
    constexpr int kRowLength = 10;
    for (int place = 0; place < size; ++place)
    {
        // Rows of ten stand one behind the other, away from the middle. Place 23 is in row 2, so a
        // player's soul gets x -8 and z 2 * 3 - 10 = -4, and its opponent x 8.
        const int row = place / kRowLength;
        SoulController& soul = sandbox.AddSoul(
            isPlayer, {.Passive = {{PASSIVE_REFLECT_DAMAGE, {0.1f}},
                                   {PASSIVE_ATTACKBUFF_HP, {0.5f, 1, 0.3f}},
                                   {PASSIVE_HEALTHBASE_HEAL_ONCE, {0.3f, 1, 0.2f}}},
                       .Skill1 = {{SKILL_APPLY_EFFECT, {0, 1, poisonId, 5}}},
                       .Skill2 = {{SKILL_PERCENT_HEAL, {-1, 0.05f}}},
                       .Position = Vec3((isPlayer ? -1 : 1) * (4 + 2 * row), 0, 2 * (place % kRowLength) - kRowLength),
                       .Fights = true,
                       .Body = place % 2 ? "fern" : "brand"});
        soul.AutoSkill = true;
        soul.Skills[0]->MaxTargetCount = 3;
        soul.SetHp(3000);
    }
}

// Goal: five against five, with no window and 30 steps a second, runs at 300 times real time or more.
void FightToTheEnd(benchmark::State& state)
{
    constexpr float kLongestBattle = 120;
    PackedContent::Installed().OpenAll();
    GameTables tables;
    const GameTables::Scope useTables(tables);
    BattleSandbox sandbox;
    // Skill parameters are floats, so the effect's ID is converted to be passed as one.
    const auto poisonId = static_cast<float>(sandbox.AddEffect({{EFFECT_DAMAGE_OVER_TIME, {1, 0.2f}}})->ID);
    double seconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        sandbox.NewBattle();
        for (const bool isPlayer : {true, false})
            AddTeam(sandbox, isPlayer, static_cast<int>(state.range()) / 2, poisonId);
        state.ResumeTiming();

        sandbox.StartBattle();
        // The limit is in battle time, so two teams that cannot finish each other still end the
        // iteration.
        while (sandbox.Battle->IsInBattle() && sandbox.Battle->BattleTime < kLongestBattle)
            RunFrames();
        seconds += sandbox.Battle->BattleTime;
    }
    sandbox.NewBattle();

    using Counter = benchmark::Counter;
    state.counters["battle_seconds"] = Counter(seconds, Counter::kAvgIterations);
    // A rate divides by measured time: 60 battle seconds in 0.2 measured seconds gives 300. The
    // step counter below is inverted, so it gives time per step.
    state.counters["times_real_time"] = Counter(seconds, Counter::kIsRate);
    state.counters["per_step"] = Counter(seconds / kTestFrameTime, Counter::kIsRate | Counter::kInvert);
}
BENCHMARK(FightToTheEnd)->ArgName("fighters")->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);
} // namespace
