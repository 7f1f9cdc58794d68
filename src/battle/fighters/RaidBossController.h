#pragma once

#include "battle/fighters/MonsterFighterBase.h"

// The boss of a raid: it starts at the raid's remaining hit points and counts the hits that it takes.
class RaidBossController : public MonsterFighterBase
{
public:
    float MaxDamageReceived = 0;
    int DamageReceiveCount = 0;

    void Setup(const ProtoData::RaidProto& raid, float currentHp);
    void CheckDamage(BattleControllerBase& sender, const DamageResult& result);
    void OnIntroduceEvent() override;

protected:
    void OnCreate() override;
    // The entrance introduces the boss, so it waits for the set-up.
    void OnEnable() override;
    void OnUpdate() override;
};
