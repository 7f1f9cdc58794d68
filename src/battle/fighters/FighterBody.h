#pragma once

#include "battle/fighters/AnimationHash.h"
#include "battle/fighters/FighterRef.h"
#include "battle/fighters/PlayableAnimationEvent.h"
#include "core/data/enums/ItemEnums.h"
#include "engine/runtime/Routine.h"

#include <optional>

class Object;
class RandomGenerator;
class Template;
class WaypointPath;

namespace ProtoData
{
struct BattleEffectProto;
}

// The body that a fighter drives: it walks, turns, animates and shows what happens to the fighter, and its clips'
// strikes call back into the rules. `BattleBody` implements it on the rules alone, and the view's `BattleActor` draws
// it; the rules see only this.
class FighterBody
{
public:
    using AnimationEventInfo = PlayableAnimation::AnimationEventInfo;
    using PlayableAnimationEvent = PlayableAnimation::PlayableAnimationEvent;

    static constexpr int kKnockbackHash = PlayableAnimation::AnimationHash("Knockback");

    // Pushes apart the bodies of a battle that overlap, once a frame, drawing from the battle's generator which way
    // bodies on one spot part.
    static inline void (*PushApart)(const std::vector<Ref<FighterBody>>& bodies, RandomGenerator& draws) = nullptr;

    virtual ~FighterBody() = default;

    FighterRef Controller;
    Vec3 LookDirection{0};
    // A destination goes before the target.
    std::optional<Vec3> TargetPosition;
    // Both are worked out anew every frame.
    bool CanUseSkill = false;
    bool CanMove = false;
    bool IsStunned = false;
    bool IsHidden = false;
    // It never walks or turns, and every target is in range.
    bool IsRaidMode = false;

    // The object that it moves.
    virtual Object& BodyObject() const = 0;
    virtual void SetController(FighterRef fighter) = 0;
    virtual void SetEnable(bool enable) = 0;
    void SetRaidMode(bool raidMode) { IsRaidMode = raidMode; }
    virtual void SetMoveSpeed(float speed) = 0;
    // A boss's own staging.
    virtual void SwitchOffBossStaging() = 0;
    virtual void StopBossAnimators() = 0;
    // The animation that it shows as it enters, if any.
    virtual bool HasStartAnimation() const = 0;

    // Movement and facing.
    virtual float Radius() const = 0;
    virtual Ref<FighterBody> TargetBody() const = 0;
    virtual void SetTarget(Ref<FighterBody> target) = 0;
    void SetDestination(Vec3 point) { TargetPosition = point; }
    virtual void SetDestinationWithTeleport(Vec3 point) = 0;
    virtual void Stop() = 0;
    // The gap that it keeps between its rim and its target's.
    virtual void SetApproachRange(float distance) = 0;
    virtual bool IsInRange(float attackRange) const = 0;
    // On a tower-defence path: holds it still there, or walks it at `timeScale` units a second of battle time.
    virtual bool WalksPath() const { return false; }
    virtual void PathPause(bool pause) {}
    virtual void SetupPath(const WaypointPath& path, float timeScale) {}
    // A knock-back interrupts the walk.
    virtual void HoldForKnockback() {}

    // Statuses.
    virtual void SetStun(bool stun) = 0;
    virtual void SetCrazy(bool crazy) = 0;
    virtual void SetFlee(Vec3 direction) = 0;
    virtual void RemoveFlee() = 0;
    virtual void SetHide(bool hide) = 0;

    // Animation.
    virtual void SetAnimation(int hash, float speed = 1, float startTime = 0, bool clamped = false) = 0;
    virtual void SetAnimation(int hash, Vec3 lookDirection, float speed = 1, float startTime = 0,
                              bool clamped = false) = 0;
    virtual void ClearAnimation() = 0;
    virtual void PlayStartAnimation() = 0;
    virtual bool IsPlayingDefaultLayer() const = 0;
    virtual bool IsKnockbackAvailable() const = 0;
    virtual void ApplyHitBack() = 0;
    // With the animations that follow it.
    virtual float GetAnimationTotalLength(std::string_view name) const = 0;
    virtual const PlayableAnimationEvent* GetEventData(AnimationEventInfo info) const = 0;

    // Equipment and effects. Without a template, the weapons or the costume are only taken off.
    virtual void ApplyItem(const std::shared_ptr<Template>& weapon, bool newWeapon) = 0;
    virtual void ApplyCostume(const std::shared_ptr<Template>& costume, Enumerations::CostumeType type) = 0;
    // Whether it wears a costume of that kind: a body that is drawn follows the player's option for hats.
    virtual bool ShowsCostume(Enumerations::CostumeType type) const = 0;
    virtual void ShowBattleEffect(const ProtoData::BattleEffectProto& effect) = 0;
    virtual void HideBattleEffect(const ProtoData::BattleEffectProto& effect) = 0;
    virtual void ShowReviveEffect() = 0;
    // The handle is done when the model has gone.
    virtual RoutineHandle ShowDissolve(float duration) = 0;
    // Makes the model whole again.
    virtual void CancelDissolve() = 0;

    // Hits. Without an index, one of the event's alternative sparks is drawn at random.
    virtual void ShowHitEvent(const PlayableAnimationEvent& event, bool showGetHit, std::optional<int> sparkIndex) = 0;
    virtual void ShowProjectile(const PlayableAnimation::ProjectileEventData& shot, FighterBody& target,
                                float flightTime) = 0;
};
