#pragma once

#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"

class PlayerFormation_TD;

// A soul of tower defence: it waits out of the field until the player places it on a spot, and fights from there.
class SoulController_TD : public SoulController
{
public:
    static constexpr float kMeleeRange = 10;
    static constexpr float kRangedRange = 100;

    // What its first placement costs.
    int TDSoulCost() const;
    bool IsEnoughCost() const;
    void SetTDModeDefaultRange();
    // The first placement pays; a move to another spot is free.
    void SetFormationTD(PlayerFormation_TD& spot);

    Ref<PlayerFormation_TD> currentFormationTD;
    bool IsInFormationTD = false;
};

// A monster of tower defence: it walks its path to the goal, and refunds cost when it is killed on the way.
class MonsterController_TD : public MonsterController
{
public:
    void Setup(Shared<ProtoData::MonsterProto> monster, std::optional<int> customLevel = {}) override;
    void Dead() override;
    void OnEndBattle(int wave) override;
    // It has walked its whole path.
    void TDMonsterGoal();
    // Leaves the fight without a death.
    void TowerDefenseGoal();

    int recieveCost = 0;
    bool isGoal = false;
};
