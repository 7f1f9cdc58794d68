#pragma once

#include "battle/modes/DefenceBars.h"
#include "core/state/BaseSoulData.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Object.h"

#include <functional>

class BattleGroup;

namespace ProtoData
{
struct StageProto;
}

// The state of a character-defence battle: two defended objects at the ends of the line, monsters arriving on their
// periods, and souls of the line-up summoned for cost from a gauge that fills with time and with kills. It lives on
// the battle manager's object for the battle, and its battle leads to it (`BattleGroup::CharacterDefenceMode`).
class CharacterDefence : public Component
{
public:
    static constexpr int kDefaultSeconds = 200;
    static constexpr float kDefaultMaxCost = 20;
    static constexpr int kObjectHpPerFloor = 1500;
    static constexpr int kMonsterObject = 420025;

    static void Describe(Members<CharacterDefence>& m) {}

    // The gauge; setting it keeps it at the maximum at most and shows it.
    float CostValue() const { return mCostValue; }
    void SetCostValue(float value);
    // A monster of this battle has fallen, with its reward.
    void EarnCost(int cost) { SetCostValue(mCostValue + static_cast<float>(cost)); }
    float MaxCost() const { return mMaxCost; }
    int SecondsLeft() const { return mSecondsLeft; }
    const Ref<CharacterDefenceBar>& Bar() const { return mBar; }
    const Shared<BattleGroup>& Battle() const { return mBattle; }

    // True once the clock has run out, the battle was ended by force, or either defended object is gone or down.
    bool BattleEnd() const;
    // Summons the line-up's soul of that slot.
    void AddPlayerBattleGroup(int slot);
    void AddMonterBattleGroup(int monsterId, int rewardCost);
    void SetGlobalCoolTime();
    void SetGray();
    // From a defended object's bar, every frame.
    void SetDefenceObjHP(bool isPlayer, float currentHp);

    // Takes the battle and the line-up; the scene's flow below does this, as can a battle without a scene.
    void Begin(Shared<BattleGroup> battle, std::vector<Shared<BaseSoulData>> souls, float maxCost);
    // The spawner, the gauge and the clock.
    void StartRoutines(const Shared<ProtoData::StageProto>& stage);
    // Where a summoned soul comes from: the soul's own fighter unless this is set.
    std::function<void(const Shared<BaseSoulData>& soul)> Summon;

    // The battle's whole flow; returns whether the player won.
    RoutineOf<bool> CoProcess(Shared<ProtoData::StageProto> stage, std::vector<Shared<BaseSoulData>> souls);
    Routine CoTImer();
    Routine CoMonsterSpawn(Shared<ProtoData::StageProto> stage);
    Routine CoCostProgress();

private:
    void OnCreate() override;

    Shared<BattleGroup> mBattle;
    Ref<CharacterDefenceBar> mBar;
    std::vector<Shared<BaseSoulData>> mListSouls;
    int mSecondsLeft = kDefaultSeconds;
    float mCostValue = 0;
    float mMaxCost = kDefaultMaxCost;
};
