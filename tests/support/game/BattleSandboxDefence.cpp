/*
 * Plays the two defence modes on the sandbox's plain fighters. Both follow the same order: add the
 * floor's rows, stage the mode in a new battle, start the battle and then the mode's routines,
 * step until a step returns false, and destroy the mode's object. The stages and steps are
 * separate so that a caller can drive the frames itself; `DefendTheLine` and `DefendTheTower` run
 * the whole course and collect damage in a `Tally`.
 */
#include "battle/modes/CharacterDefence.h"
#include "battle/modes/TowerDefence.h"
#include "core/data/records/StageProto.h"
#include "engine/runtime/Format.h"

#include "tests/support/game/BattleSandbox.h"
#include <fmt/format.h>

namespace
{
constexpr float kLongestDefence = 200;
constexpr float kGuardianHp = 30'000;
constexpr float kSummonCost = 3;
constexpr int kLineUp = 5;

// The damage that each side takes, from every fighter that has joined the battle by the last look.
class Tally
{
public:
    ~Tally()
    {
        // The callbacks hold this tally's address, so they must go with it, and a tally must not
        // be copied or moved while it watches. Fighters may have been destroyed in the meantime;
        // their references are skipped.
        for (const auto& [fighter, counter] : mCounters)
            if (fighter)
                fighter->OnHit.Unsubscribe(counter);
    }

    void Watch(const BattleGroup& battle)
    {
        for (const FighterRef& fighter : battle.AllFighters())
        {
            // Callers look again after each step, so a fighter already known is passed over; a
            // second subscription would count its damage twice.
            if (std::ranges::find(mCounters, fighter, &Counter::first) != mCounters.end())
                continue;
            const bool isPlayer = fighter->IsPlayer;
            mCounters.emplace_back(fighter, fighter->OnHit.Subscribe([this, isPlayer](auto&, const DamageResult& hit) {
                if (hit.Type != DamageInfo::Type::Heal && hit.Type != DamageInfo::Type::DotHeal)
                    Lost[isPlayer] += hit.Amount;
            }));
        }
    }

    // Indexed by the side: 0 is `kEnemy`, 1 is `kPlayer`.
    float Lost[2] = {0, 0};

private:
    using Counter = std::pair<FighterRef, SubscriptionId>;
    std::vector<Counter> mCounters;
};
} // namespace

BattleSandbox::DefenceFloor BattleSandbox::AddCharacterDefenceFloor()
{
    Tables.GameSettings.CD_GuageSpeedSec = 1;
    // The level at which a monster's guardian stands.
    Tables.Stats.Add(10, {.Level = 10, .Hp = 1, .Attack = 1});
    DefenceFloor floor{.Monster = AddMonsterRow(), .Stage = MakeShared<ProtoData::StageProto>()};
    // Three rows bring the same monster at different periods. For monster 101 the first reads
    // "1,101,3,1".
    Tables.LoadCsv("monster_cd", fmt::format("id,monster_id,regen_time,receive_cost\n1,{0},3,1\n2,{0},5,1\n3,{0},7,2",
                                             floor.Monster->ID));
    // These are ids of the "monster_cd" rows above, not of the monster itself.
    floor.Stage->UsingMonsterIDs = {1, 2, 3};
    for (int slot = 0; slot < kLineUp; ++slot)
        floor.LineUp.push_back(AddSoulRecord({}));
    return floor;
}

Ref<CharacterDefence> BattleSandbox::StageCharacterDefence(const DefenceFloor& floor)
{
    NewBattle();
    const Ref<CharacterDefence> mode = MakeBody()->Add<CharacterDefence>();
    SoulController& ours = AddSoul(kPlayer, {.Position = Vec3(-16.5f, 0, 1)});
    ours.SetupDefenceObj(ours.SoulData(), kGuardianHp, true);
    MonsterController& theirs = AddMonster(kEnemy, floor.Monster);
    theirs.Owner().SetPosition(Vec3(16.5f, 0, 1));
    // The amount and the flag stand in the opposite order to the soul's call above. Floats and
    // bools convert silently, so a mix-up would compile.
    theirs.SetupDefenceObj(floor.Monster, true, kGuardianHp);
    // Whichever slot is summoned, a default soul joins at the same spot. The callback holds this
    // sandbox, so the mode must be destroyed before it.
    mode->Summon = [this](const Shared<BaseSoulData>&) {
        AddSoul(kPlayer, {.Position = Vec3(-25, 0, 4), .Fights = true}).AutoSkill = true;
    };
    mode->Begin(Battle, floor.LineUp, 10);
    Battle->GetGroup(kEnemy).CanBeEnded = false;
    return mode;
}

bool BattleSandbox::StepCharacterDefence(CharacterDefence& mode, int& next)
{
    if (mode.BattleEnd() || Battle->BattleTime >= kLongestDefence)
        return false;
    // One summon at most per frame, paid for before it happens: a gauge of 3.4 drops to 0.4. After
    // slot 4 the turn goes back to slot 0.
    if (mode.CostValue() >= kSummonCost)
    {
        mode.SetCostValue(mode.CostValue() - kSummonCost);
        mode.AddPlayerBattleGroup(next);
        next = (next + 1) % kLineUp;
    }
    RunFrames();
    return true;
}

BattleSandbox::Outcome BattleSandbox::DefendTheLine()
{
    const DefenceFloor floor = AddCharacterDefenceFloor();
    const Ref<CharacterDefence> mode = StageCharacterDefence(floor);
    Tally tally;
    // The first look comes before the start, so the guardians' damage is counted from the first
    // blow.
    tally.Watch(*Battle);
    StartBattle();
    mode->StartRoutines(floor.Stage);
    for (int next = 0; StepCharacterDefence(*mode, next);)
        tally.Watch(*Battle);
    // The result is read while the mode still stands. If time runs out with both guardians up, or
    // both have fallen, it is not a win.
    const Outcome outcome{.PlayersWon = Battle->GetGroup(kEnemy).IsGameEndDefence() &&
                                        !Battle->GetGroup(kPlayer).IsGameEndDefence(),
                          .Seconds = Battle->BattleTime,
                          .PlayersLost = tally.Lost[kPlayer],
                          .EnemiesLost = tally.Lost[kEnemy]};
    mode->Owner().DestroyNow();
    return outcome;
}

Shared<ProtoData::StageTDProto> BattleSandbox::AddTowerDefenceFloor()
{
    Tables.GameSettings.TD_GuageSpeedSec = 1;
    Tables.GameSettings.TD_NextWaveInterval = 5;
    Tables.GameSettings.TD_MaxSoulCost = 20;
    const auto monster = AddMonsterRow();
    // The two rows differ in health, speed and path, so the waves below, which alternate 1 and 2,
    // use both paths.
    Tables.LoadCsv("monster_td", fmt::format("ID,Monster_ID,HP,MoveSpeed,RecieveCost,PathIndex\n1,{0},1500,1.5,1,0\n"
                                             "2,{0},2000,1.2,1,1",
                                             monster->ID));
    const auto floor = MakeShared<ProtoData::StageTDProto>();
    // The waves list 3 * 8 = 24 entries, far below this count.
    floor->monsterGoalCount = 1000;
    for (const float interval : {2.f, 1.8f, 1.5f})
        floor->waveSetInfos.push_back({.monsterSetID = {1, 2, 1, 2, 1, 2, 1, 2}, .spawnInterval = interval});
    return floor;
}

Ref<TowerDefence> BattleSandbox::StageTowerDefence(const ProtoData::StageTDProto& floor)
{
    NewBattle();
    const Ref<Object> holder = MakeBody();
    // The pool goes onto the holder before the mode does, so it is already there when the mode is
    // created.
    if (ViewPathPool)
        holder->Add(*ViewPathPool);
    const Ref<TowerDefence> mode = holder->Add<TowerDefence>();
    for (const float z : {3.f, -2.f})
    {
        const Ref<Object> start = MakeBody(Vec3(17, 0, z));
        start->SetParent(holder, true);
        for (const Vec3& point : {Vec3(-10, 0, 0), Vec3(-20, 0, z > 0 ? -4 : 4), Vec3(-34, 0, 0)})
            MakeBody(point)->SetParent(start, true);
        // The path component comes after its points, which are then in place when it is created.
        // The order of the paths matters: `PathIndex` 0 is the one at z 3, and 1 the one at z -2.
        mode->monsterPaths.push_back(start->Add<MonsterPath_TD>());
    }
    // The souls stand at x -9, -5, -1, 3, 7 and 11, with z switching between -4 and 5.
    for (int place = 0; place < 6; ++place)
        AddSoul(kPlayer, {.Position = Vec3(-9 + 4 * place, 0, place % 2 ? 5 : -4), .Fights = true}).AutoSkill = true;
    mode->Begin(Battle, floor);
    return mode;
}

bool BattleSandbox::StepTowerDefence(const TowerDefence& mode)
{
    if (mode.IsGameEnd || Battle->BattleTime >= kLongestDefence)
        return false;
    RunFrames();
    return true;
}

void BattleSandbox::EndTowerDefence(TowerDefence& mode)
{
    // After a timeout the flag may still be false, so it is set before the object goes.
    mode.IsGameEnd = true;
    mode.Owner().DestroyNow();
}

BattleSandbox::Outcome BattleSandbox::DefendTheTower()
{
    const auto floor = AddTowerDefenceFloor();
    const Ref<TowerDefence> mode = StageTowerDefence(*floor);
    bool won = false;
    // The callback writes to a local, so it is set before the routines start, and the mode is
    // destroyed before this function returns. `won` stays false if time runs out.
    mode->Ended = [&won](bool win) { won = win; };
    Tally tally;
    tally.Watch(*Battle);
    StartBattle();
    mode->StartRoutines(floor);
    while (StepTowerDefence(*mode))
        tally.Watch(*Battle);
    const Outcome outcome{.PlayersWon = won,
                          .Seconds = Battle->BattleTime,
                          .PlayersLost = tally.Lost[kPlayer],
                          .EnemiesLost = tally.Lost[kEnemy]};
    EndTowerDefence(*mode);
    return outcome;
}
