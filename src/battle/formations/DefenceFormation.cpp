/*
 * Runs a defence battle as a series of waves on the same points. SpawnInitialMonsters must come
 * first: it sorts the stage's monsters by level, sets the highest aside as the boss and draws the
 * opening wave. The routine then draws the rest, each when the delay runs out or the field is
 * empty. The running count of spawned monsters makes later draws stronger.
 */
#include "battle/formations/DefenceFormation.h"

#include "battle/fighters/MonsterController.h"
#include "battle/rules/BattleUtility.h"
#include "battle/view/actors/BattleActor.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(DefenceFormation);

void DefenceFormation::Describe(Members<DefenceFormation>& m)
{
    m.Base<Component>().Field(NAMED(mBossElement)).Optional(NAMED(mWaveDelay));
    m.Optional(NAMED(mTotalWaveCount)).Optional(NAMED(mMonsterPerWave));
}

void DefenceFormation::SpawnInitialMonsters(int, const StageRow& stage, Monsters& monsters, BattleGroup&)
{
    // The boss's point is taken out so that ordinary monsters never stand on it, and the check
    // below counts only the points that remain.
    std::erase(mElements, mBossElement);
    if (stage->UsingMonsterIDs.size() < 2 || mElements.empty())
        throw std::runtime_error(fmt::format("Defence stage {} needs two monsters and two spawn points", stage->ID));

    for (const int id : stage->UsingMonsterIDs)
        mLevelSortedMonsters.push_back(DataManager::Monsters()[id]);
    // Equal levels keep the stage's order, so among several at the top the last one listed becomes
    // the boss.
    std::ranges::stable_sort(mLevelSortedMonsters, {}, [](const MonsterRow& monster) { return monster->iLevel; });
    mBossMonsterProto = mLevelSortedMonsters.back();
    mLevelSortedMonsters.pop_back();

    // When there is only one wave, the opening one is also the last and brings the boss.
    std::ranges::copy(Spawn(mTotalWaveCount == 1), std::back_inserter(monsters));
}

const DefenceFormation::MonsterRow& DefenceFormation::DrawMonster() const
{
    const float progress = static_cast<float>(mTotalSpawned) / TotalMonsterCount();
    // After 50 of 100 monsters progress is 0.5 and strength falls between 0.25 and 0.5, which with
    // 8 monsters picks index 2 to 4. The first wave has progress 0 and draws only the weakest.
    // Progress stays below 1, which keeps the index in range.
    const float strength = Random::Range(progress, 1.f) * progress;
    return mLevelSortedMonsters.at(static_cast<size_t>(strength * mLevelSortedMonsters.size()));
}

DefenceFormation::Monsters DefenceFormation::Spawn(bool includeBoss)
{
    Monsters wave;
    std::vector<Ref<BattleFormationElement>> unused;
    for (int left = mMonsterPerWave - (includeBoss ? 1 : 0); left > 0; --left)
    {
        // Points are drawn without repeats until all are used, then refilled: 10 monsters on 3
        // points use each three times and one a fourth time.
        if (unused.empty())
            unused = mElements;
        const auto point = unused.begin() + Random::Range(0, static_cast<int>(unused.size()));
        wave.push_back(LoadMonsterAt(**point, DrawMonster()));
        unused.erase(point);
    }
    if (includeBoss)
        wave.push_back(LoadMonsterAt(*mBossElement, mBossMonsterProto));
    // Raised once the wave is complete, so all its draws share one progress. The count includes
    // the boss, who takes one of the wave's places.
    mTotalSpawned += mMonsterPerWave;
    return wave;
}

Routine DefenceFormation::CoProcessFormation(int waveCount, int, StageRow, Shared<BattleGroup> battle)
{
    // The field may be empty between waves, which must not end the battle.
    battle->GetGroup(false).CanBeEnded = false;
    battle->StartBattle(waveCount);

    for (int wavesLeft = mTotalWaveCount - 1; wavesLeft > 0; --wavesLeft)
    {
        co_await CoWaitForNextWave(battle);
        // The wait may return because the battle has stopped or timed out, and no wave may follow
        // then.
        if (!battle->IsInBattle())
            co_return;
        for (const Ref<MonsterController>& monster : Spawn(wavesLeft == 1))
        {
            monster->SetBattleGroup(*battle, false);
            monster->GetActor()->ShowSummonEffect();
        }
    }

    AllowEnd(*battle);
    co_await While([&] { return battle->IsInBattle() && battle->BattleTime < BattleUtility::DEFENCE_TIMEOUT; });
    battle->EndBattle(true);
}

Routine DefenceFormation::CoWaitForNextWave(Shared<BattleGroup> battle)
{
    // The countdown is a member because NextWaveRemainTime reports it.
    for (mWaveDelayLeft = mWaveDelay; mWaveDelayLeft > 0;)
    {
        mWaveDelayLeft -= Time::Delta();
        // An emptied field cuts the delay short and brings the next wave at once.
        if (!battle->IsInBattle() || !battle->GetGroup(false).HasRemainder())
            co_return;
        if (battle->BattleTime > BattleUtility::DEFENCE_TIMEOUT)
            co_return battle->EndBattle(true);
        co_await NextFrame();
    }
}
