#pragma once

#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/GameBattleInputs.h"
#include "battle/model/BattleGroup.h"
#include "engine/runtime/Event.h"

// A battle among the world's real fighters, with no scene and no window.
class Skirmish
{
public:
    Skirmish();
    ~Skirmish();

    // A record of the soul as it is first summoned.
    static Shared<BaseSoulData> Recruit(const ProtoData::SoulProto& soul);

    // Every soul gets the leader's leader skill, and the first to join is the leader.
    SoulController& AddSoul(const Shared<BaseSoulData>& soul, Vec3 position,
                            const std::vector<Shared<BaseSoulData>>& team);
    MonsterController& AddMonster(int monsterId, Vec3 position);
    // Ends early when the wave does.
    void Run(float seconds);

    // Every hit and every effect so far, and then how each fighter stands.
    std::string Account() const;

    // Made as the game makes its battles.
    const Shared<BattleGroup> Battle = MakeShared<BattleGroup>(GameBattleInputs());

private:
    void Watch(BattleControllerBase& fighter);

    Ref<Object> mPool;
    SubscriptionId mTick;
    std::string mLog;
};
