#pragma once

#include "battle/model/BattleGroup.h"
#include "engine/scene/Object.h"

class BattleRootPanel;
struct FriendSoulData;

namespace ProtoData
{
struct LeaderSkillProto;
}

// Keeps a borrowed soul hidden, and sends it in where the first of the player's souls falls.
class BattleFriendListener : public Component, public IBattleGroupReceiver
{
public:
    // Empty without a borrowed soul.
    Ref<SoulController> Controller;
    // The soul whose place it took.
    Ref<SoulController> DeadController;
    bool IsSpawned = false;

    void Setup(BattleGroup& battle, const Shared<ProtoData::LeaderSkillProto>& leaderSkill,
               const Shared<FriendSoulData>& friendSoul, Ref<BattleRootPanel> rootPanel,
               Enumerations::StageType stageType);

    void OnControllerAdd(BattleControllerBase&, bool) override {}
    void OnControllerRemove(BattleControllerBase& fighter, bool isPlayer) override;
    void OnBattleStart(int) override {}
    void OnBattleEnd(int) override {}

private:
    Ref<BattleRootPanel> mBattleRootPanel;
};

namespace BattlePointExtensions
{
int GetBattlePointTicketCount();
} // namespace BattlePointExtensions
