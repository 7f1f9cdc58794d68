#pragma once

#include "battle/fighters/BattleControllerBase.h"
#include "battle/model/recording/BattleMessages.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/SoulProto.h"

// A fighter of a played-back battle. It decides nothing: the recorded messages move it, strike it and kill it, and it
// raises the events that the screen's slots and bars follow for live fighters.
class RemoteController : public BattleControllerBase, public IBattleMessageReceiver
{
public:
    // A skill that finds the body further than this from where it was recorded puts the body there.
    static constexpr float POSITION_FIX_SQR_THRESHOLD = 4;

    bool IsSoul = false;
    bool IsMonster() const { return !IsSoul; }
    Shared<ProtoData::SoulProto> SoulProto;
    Shared<ProtoData::MonsterProto> MonsterProto;
    int VisibleSkill01 = 0;
    int VisibleSkill02 = 0;
    int Grade = 0;

    void SetNetworkBattleGroup(BattleGroup& group, bool isPlayer);

    void SetDestination(Vec3) override {}
    void SetTarget(FighterRef) override {}
    void OnAttack(BattleControllerBase& target, AnimationEventInfo eventInfo, EventInvokeType invokeType, Vec3 position,
                  bool isArea) override;
    void OnSkillSelf(AnimationEventInfo) override {}
    void ShowProjectile(const PlayableAnimation::ProjectileEventData&, AnimationEventInfo, BattleControllerBase&,
                        float) override
    {
    }
    void OnProjectile(BattleControllerBase&, float, AnimationEventInfo, EventInvokeType, Vec3, bool,
                      const FighterList&) override
    {
    }
    void OnSummon(const std::vector<Ref<Object>>&, int) override {}
    void OnStartBattle(int wave) override;
    void OnEndBattle(int wave) override;

    void HandleMessage(const SpawnMessage& message);
    void HandleMessage(const ProjectileMessage& message) override;
    void HandleMessage(const TargetMessage& message) override;
    void HandleMessage(const MoveMessage& message) override;
    void HandleMessage(const TeleportMessage& message) override;
    void HandleMessage(const CooldownMessage& message) override;
    void HandleMessage(const ApproachMessage& message) override;
    void HandleMessage(const StunMessage& message) override;
    void HandleMessage(const FleeMessage& message) override;
    void HandleMessage(const HideMessage& message) override;
    void HandleMessage(const AnimMessage& message) override;
    void HandleMessage(const SkillMessage& message) override;
    void HandleMessage(const BattleEffectMessage& message) override;
    void HandleMessage(const HitEventMessage& message) override;
    void HandleMessage(const DamageResultMessage& message) override;

protected:
    void OnUpdate() override;

private:
    void Outfit(const SpawnMessage& message);
    Routine CoWaitAndFadeOut();

    RoutineHandle mFadeOut;
};
