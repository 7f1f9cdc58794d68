#pragma once

#include "core/state/BaseSoulData.h"
#include "engine/runtime/Ref.h"

#include <vector>

class BattleGroup;
class CharacterDefence;
class SoulController_TD;

// The bars that the defence battles show over the battle screen. The screen's bars implement them, and the flows load
// them; a battle without a screen has none.
class CharacterDefenceBar
{
public:
    virtual ~CharacterDefenceBar() = default;

    // The line-up's slots, which summon in that mode's battle and pay from its gauge.
    virtual void SetSlot(CharacterDefence& mode, const std::vector<Shared<BaseSoulData>>& souls) = 0;
    virtual void Init(float maxHp) = 0;
    virtual void SetPlayerHP(float currentHp) = 0;
    virtual void SetMonsterHP(float currentHp) = 0;
    virtual void SetTimer(int remainTime) = 0;
    virtual void SetCostProGress(float currentCost, float maxCost) = 0;
    virtual void SetGray(int currentCost) = 0;
    virtual void SetPlayGlobalCoolTime() = 0;
    virtual void DeadPlay(int soulId) = 0;
};

class TowerDefenceBar
{
public:
    virtual ~TowerDefenceBar() = default;

    virtual void Setup(const std::vector<Ref<SoulController_TD>>& souls, Shared<BattleGroup> group) = 0;
    virtual void RefreshSoulCostUI(int cost) = 0;
    virtual void RefreshGoalCount(int count, int maxCount) = 0;
    virtual void EndSelection() = 0;
};
