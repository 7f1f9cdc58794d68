/*
 * Times two defence modes on sandbox battles, one where both sides hold a guardian and one where
 * waves walk along paths. Both benchmarks fill their tables once, then build a fresh battle and a
 * fresh holder object for the mode in each iteration with the clock paused. The measured part
 * starts the battle, starts the mode's routines and steps frames until the mode reports its end or
 * the time limit is reached. The holder is destroyed before the next iteration, so no mode is
 * carried over into another battle.
 */
#include "battle/modes/CharacterDefence.h"
#include "battle/modes/TowerDefence.h"
#include "battle/view/actors/MonsterPool.h"
#include "core/data/records/StageProto.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Random.h"
#include "tests/support/game/BattleSandbox.h"

#include <benchmark/benchmark.h>

namespace
{
// In battle seconds, so a stalemate cannot keep the benchmark running.
constexpr float kLongestBattle = 200;
constexpr float kGuardianHp = 30'000;
constexpr float kSummonCost = 3;

// Goal: a character-defence battle with no window and 30 steps a second runs at 300 times real time or more. Monsters
// come on three periods, and the line-up is summoned whenever the gauge allows, so the line fills up and fights.
void CharacterDefenceToTheEnd(benchmark::State& state)
{
    PackedContent::Installed().OpenAll();
    GameTables tables;
    const GameTables::Scope useTables(tables);
    tables.GameSettings.CD_GuageSpeedSec = 1;
    BattleSandbox sandbox;
    // The level at which a monster's guardian stands.
    tables.Stats.Add(10, {.Level = 10, .Hp = 1, .Attack = 1});
    const auto monster = sandbox.AddMonsterRow();
    // All three rows name the same monster, and differ in their period (3, 5 and 7) and in the
    // cost they give (1, 1 and 2). Their ids are the ones the stage lists below.
    tables.LoadCsv("monster_cd",
                   fmt::format("id,monster_id,regen_time,receive_cost\n1,{0},3,1\n2,{0},5,1\n3,{0},7,2", monster->ID));
    auto stage = MakeShared<ProtoData::StageProto>();
    stage->UsingMonsterIDs = {1, 2, 3};
    std::vector<Shared<BaseSoulData>> souls;
    for (int slot = 0; slot < 5; ++slot)
        souls.push_back(sandbox.AddSoulRecord({}));

    double seconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        Random::Seed(1);
        sandbox.NewBattle();
        const Ref<Object> holder = BattleSandbox::MakeBody();
        const Ref<CharacterDefence> mode = holder->Add<CharacterDefence>();
        // The two guardians stand 33 units apart, mirrored about x = 0, and have the same health.
        // Summoned souls appear at x = -25, behind our own guardian.
        SoulController& ours = sandbox.AddSoul(BattleSandbox::kPlayer, {.Position = Vec3(-16.5f, 0, 1)});
        ours.SetupDefenceObj(ours.SoulData(), kGuardianHp, true);
        MonsterController& theirs = sandbox.AddMonster(BattleSandbox::kEnemy, monster);
        theirs.Owner().SetPosition(Vec3(16.5f, 0, 1));
        theirs.SetupDefenceObj(monster, true, kGuardianHp);
        // The record passed in is ignored: whichever slot is summoned, the same default fighter
        // joins, so the choice of slot does not change the load. The callback holds the sandbox by
        // reference, which outlives the mode.
        mode->Summon = [&](const Shared<BaseSoulData>&) {
            sandbox.AddSoul(BattleSandbox::kPlayer, {.Position = Vec3(-25, 0, 4), .Fights = true}).AutoSkill = true;
        };
        mode->Begin(sandbox.Battle, souls, 10);
        // Monsters come one period at a time, and the loop below ends on the mode's BattleEnd or
        // the time limit, not on the state of this group.
        sandbox.Battle->GetGroup(BattleSandbox::kEnemy).CanBeEnded = false;
        state.ResumeTiming();

        sandbox.StartBattle();
        mode->StartRoutines(stage);
        int next = 0;
        while (!mode->BattleEnd() && sandbox.Battle->BattleTime < kLongestBattle)
        {
            // At most one summon a frame, paid here by the loop itself. A gauge at 7 drops to 4
            // and then, a frame later, to 1 or a little more, after which the loop waits for it to
            // refill. The slots go round from 0 to 4 and back to 0.
            if (mode->CostValue() >= kSummonCost)
            {
                mode->SetCostValue(mode->CostValue() - kSummonCost);
                mode->AddPlayerBattleGroup(next);
                next = (next + 1) % 5;
            }
            RunFrames();
        }
        seconds += sandbox.Battle->BattleTime;
        // Tearing down is not timed, but the clock must run again when the body ends, because the
        // next iteration begins by pausing it.
        state.PauseTiming();
        holder->DestroyNow();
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
    tables.GameSettings.TD_GuageSpeedSec = 1;
    tables.GameSettings.TD_NextWaveInterval = 5;
    tables.GameSettings.TD_MaxSoulCost = 20;
    BattleSandbox sandbox;
    const auto monster = sandbox.AddMonsterRow();
    // Two kinds of the same monster: the first has less health and is faster, the second is
    // tougher and slower, and each has a path index of its own.
    tables.LoadCsv("monster_td", fmt::format("ID,Monster_ID,HP,MoveSpeed,RecieveCost,PathIndex\n1,{0},1500,1.5,1,0\n"
                                             "2,{0},2000,1.2,1,1",
                                             monster->ID));
    ProtoData::StageTDProto stage;
    // The three waves list 8 monsters each, 24 in all, far below this count.
    stage.monsterGoalCount = 1000;
    for (const float interval : {2.f, 1.8f, 1.5f})
        stage.waveSetInfos.push_back({.monsterSetID = {1, 2, 1, 2, 1, 2, 1, 2}, .spawnInterval = interval});
    // Begin takes the record by reference and StartRoutines takes the shared pointer, so both work
    // from this one copy.
    const auto record = MakeShared<ProtoData::StageTDProto>(stage);

    double seconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        Random::Seed(1);
        sandbox.NewBattle();
        const Ref<Object> holder = BattleSandbox::MakeBody();
        holder->Add<MonsterPool_TD>();
        const Ref<TowerDefence> mode = holder->Add<TowerDefence>();
        // Each path is a start object with three points as its children. The middle point's z has
        // the opposite sign to the start's, so the two paths bend in opposite directions.
        for (const float z : {3.f, -2.f})
        {
            const Ref<Object> start = BattleSandbox::MakeBody(Vec3(17, 0, z));
            for (const Vec3& point : {Vec3(-10, 0, 0), Vec3(-20, 0, z > 0 ? -4 : 4), Vec3(-34, 0, 0)})
                BattleSandbox::MakeBody(point)->SetParent(start, true);
            mode->monsterPaths.push_back(start->Add<MonsterPath_TD>());
        }
        // The souls stand 4 units apart from x = -9 to x = 11, alternately at z = -4 and z = 5:
        // place 0 is at (-9, -4) and place 3 at (3, 5).
        for (int place = 0; place < 6; ++place)
        {
            sandbox
                .AddSoul(BattleSandbox::kPlayer,
                         {.Position = Vec3(-9 + 4 * place, 0, place % 2 ? 5 : -4), .Fights = true})
                .AutoSkill = true;
        }
        mode->Begin(sandbox.Battle, *record);
        state.ResumeTiming();

        sandbox.StartBattle();
        mode->StartRoutines(record);
        while (!mode->IsGameEnd && sandbox.Battle->BattleTime < kLongestBattle)
            RunFrames();
        seconds += sandbox.Battle->BattleTime;
        state.PauseTiming();
        // A battle stopped by the time limit has not set this flag, so it is set here before the
        // mode is destroyed.
        mode->IsGameEnd = true;
        holder->DestroyNow();
        state.ResumeTiming();
    }
    sandbox.NewBattle();

    using Counter = benchmark::Counter;
    state.counters["battle_seconds"] = Counter(seconds, Counter::kAvgIterations);
    state.counters["times_real_time"] = Counter(seconds, Counter::kIsRate);
}
BENCHMARK(TowerDefenceToTheEnd)->Unit(benchmark::kMillisecond);
} // namespace
