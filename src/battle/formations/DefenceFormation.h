#pragma once

#include "battle/formations/BattleFormationBase.h"

// The one long battle of a defence stage: ever stronger waves on the same spawn points, the last with a boss.
class DefenceFormation : public BattleFormationBase
{
public:
    static void Describe(Members<DefenceFormation>& m);

    int TotalMonsterCount() const { return mTotalWaveCount * mMonsterPerWave; }
    float NextWaveRemainTime() const { return mWaveDelayLeft; }

    void SpawnInitialMonsters(int grade, const StageRow& stage, Monsters& monsters, BattleGroup& battle) override;

private:
    using MonsterRow = Shared<ProtoData::MonsterProto>;

    Routine CoProcessFormation(int waveCount, int grade, StageRow stage, Shared<BattleGroup> battle) override;
    Routine CoWaitForNextWave(Shared<BattleGroup> battle);

    // One wave, which has not joined the battle yet.
    Monsters Spawn(bool includeBoss);
    const MonsterRow& DrawMonster() const;

    Ref<BattleFormationElement> mBossElement;
    float mWaveDelay = 30;
    int mTotalWaveCount = 10;
    int mMonsterPerWave = 10;

    float mWaveDelayLeft = 0;
    int mTotalSpawned = 0;
    // Without the boss.
    std::vector<MonsterRow> mLevelSortedMonsters;
    MonsterRow mBossMonsterProto;
};
