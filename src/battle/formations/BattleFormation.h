#pragma once

#include "battle/formations/BattleFormationBase.h"
#include "core/containers/DuplicateSortedList.h"

// An ordinary wave: the monsters that stand there from its start, and those that join after a delay.
class BattleFormation : public BattleFormationBase
{
public:
    void SpawnInitialMonsters(int grade, const StageRow& stage, Monsters& monsters, BattleGroup& battle) override;

private:
    Routine CoProcessFormation(int waveCount, int grade, StageRow stage, Shared<BattleGroup> battle) override;

    static Ref<MonsterController> LoadMonster(const BattleFormationElement& point, const ProtoData::StageProto& stage);

    // By the battle time at which each joins.
    DuplicateSortedList<float, Ref<BattleFormationElement>> mDelayedElements;
};
