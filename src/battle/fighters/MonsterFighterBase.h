#pragma once

#include "battle/fighters/BattleControllerBase.h"
#include "core/data/records/MonsterProto.h"

// What the fighters that are built from a monster record have in common.
class MonsterFighterBase : public BattleControllerBase
{
public:
    const Shared<ProtoData::MonsterProto>& MonsterProto() const { return mProto; }

protected:
    // Takes its class, element, pace and default attacks from the record.
    void AdoptRecord(Shared<ProtoData::MonsterProto> monster, int statLevel);
    // Back to the record's properties, and the final stats that follow from them.
    void ResetProperties();
    // Skips the ids that the skill table lacks and the skills that it has already.
    void LearnSkills(const std::vector<int>& skillIds);
    // So that monsters of one kind do not all use their skills at once. The cooldowns are drawn from the battle's
    // generator as the monster joins it.
    void StaggerCooldowns() { mStaggersCooldowns = true; }
    void ReturnActor() override;
    void OnJoining() override;

    Shared<ProtoData::MonsterProto> mProto;

private:
    bool mStaggersCooldowns = false;
};
