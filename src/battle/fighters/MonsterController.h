#pragma once

#include "battle/fighters/MonsterFighterBase.h"

// The fighter of one monster. Monsters are pooled, so one is set up anew for each of its lives.
class MonsterController : public MonsterFighterBase
{
public:
    // What the player gains for its death in character defence.
    int mCDRewardCost = 0;

    // One that is used again for the same record keeps its first level.
    virtual void Setup(Shared<ProtoData::MonsterProto> monster, std::optional<int> customLevel = {});
    void SetupOnlyProto(Shared<ProtoData::MonsterProto> monster) { mProto = std::move(monster); }
    void SetupDefenceObj(Shared<ProtoData::MonsterProto> monster, bool isDefenceObj, float maxHp);
    void SetCustomHp(float maxHp) { MaxHp = CurrentHp = maxHp; }
    void SetSummoned(float maxHp, float attack, float lifeTime);

    // Joins when its start animation is over; the handle is empty when it has none.
    RoutineHandle SpawnAndSetBattleGroup(BattleGroup& group, bool isPlayer);
    // Monsters placed at the start of a battle count as ready at once.
    void SpawnInit(bool init) { mIsInitSpawn = init; }
    bool IsReadyForBattle() const override;

    bool TryChangeTarget(int newTargetId);
    FighterRef FindNextTarget() override;
    void OnDamageTaken(DamageInfo& damage) override;

protected:
    void OnUpdate() override;
    void OnFallen() override;
    void OnFadedOut() override;

private:
    void SwitchOffStaging();
    Routine WaitForReadyAndStart(std::weak_ptr<BattleGroup> group, bool isPlayer);

    // On the scaled clock.
    float mNextTargetChangeTime = 0;
    // Who last hit it directly, or 0.
    int mNextTargetBattleId = 0;
    bool mIsInitSpawn = false;
};
