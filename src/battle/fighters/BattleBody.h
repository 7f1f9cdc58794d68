#pragma once

#include "battle/fighters/ActorEffects.h"
#include "battle/fighters/FighterBody.h"
#include "battle/fighters/PlayableAnimator.h"

class SoundClip;
class TargetFollowBone;

// The body of a fighter as the rules know it: it walks, turns, keeps its distance and animates, and turns the events
// of its animations into hits. It shows nothing itself: its effect player draws what it asks for, and the view's
// `BattleActor` adds the model, its equipment and its sounds. A battle that nobody watches runs on it alone.
class BattleBody : public Component, public FighterBody, public PlayableAnimation::IPlayableAnimationEventReceiver
{
public:
    using ActorPushMode = ::ActorPushMode;
    using AnimationEventInfo = PlayableAnimation::AnimationEventInfo;
    using PlayableAnimationEvent = PlayableAnimation::PlayableAnimationEvent;

    // The pause before a body that has stopped gives chase again.
    static constexpr float kMoveAgainDelay = 0.5f;
    static constexpr int kRunHash = PlayableAnimation::AnimationHash("Run");
    static constexpr int kStandHash = PlayableAnimation::AnimationHash("DefaultA");
    static constexpr int kDamageHash = PlayableAnimation::AnimationHash("Damage");
    // As an index of a spark: the event's single one rather than one of its alternatives.
    static constexpr int kMainSpark = -1;

    static void Describe(Members<BattleBody>& m);

    Ref<PlayableAnimation::PlayableAnimator> Animator;
    Ref<ActorEffects> EventPlayer;
    std::string StartAnimationName;
    float MoveSpeed = 1;
    // A heavier body is pushed less.
    float Weight = 1;
    std::optional<Vec3> FleeDirection;

    Object& BodyObject() const override { return Owner(); }
    void SetController(FighterRef fighter) override { Controller = std::move(fighter); }
    void SetAnimator(int baseHash);
    // Drops what an earlier life left on a body that is used again: its walk, its pushes and its animations.
    void ForgetPastLife();
    void SetEnable(bool enable) override;
    void SetFireEvents(bool fire);
    void SetMoveSpeed(float speed) override { MoveSpeed = speed; }
    // The view's bodies have a boss's staging.
    void SwitchOffBossStaging() override {}
    void StopBossAnimators() override {}
    bool HasStartAnimation() const override { return !StartAnimationName.empty(); }

    // Movement and facing.
    Vec3 Position() const { return Owner().Position(); }
    float Radius() const override { return mRadius; }
    void RefreshRadius(float radius) { mRadius = radius; }
    Ref<FighterBody> TargetBody() const override { return mTargetActor; }
    void SetTarget(Ref<FighterBody> target) override;
    void SetDestinationWithTeleport(Vec3 point) override { Owner().SetPosition(point); }
    void Stop() override;
    // The gap that it keeps between its rim and its target's.
    void SetApproachRange(float distance) override;
    bool IsInRange(float attackRange) const override;
    void SetRotation(Vec3 degrees);
    void SetDirection(Vec3 direction) { LookDirection = direction; }
    void RefreshLookDirection();
    // One smoothing step.
    void RotateCharacter(Vec3 direction);
    bool CanRotate() const;

    ActorPushMode PushMode() const;
    void Push(Vec3 overlap);
    static void PushEachOther(BattleBody& a, BattleBody& b, RandomGenerator& draws);
    static void PushFighters(const std::vector<Ref<FighterBody>>& bodies, RandomGenerator& draws);

    // Statuses.
    void SetStun(bool stun) override;
    void SetCrazy(bool crazy) override;
    void SetFlee(Vec3 direction) override;
    void RemoveFlee() override { FleeDirection.reset(); }
    void SetHide(bool hide) override;

    // Animation.
    void SetAnimation(int hash, float speed = 1, float startTime = 0, bool clamped = false) override;
    void SetAnimation(int hash, Vec3 lookDirection, float speed = 1, float startTime = 0,
                      bool clamped = false) override;
    void ClearAnimation() override;
    void PlayStartAnimation() override;
    bool IsPlayingDefaultLayer() const override { return Animator->DefaultLayer.IsPlaying(); }
    bool IsKnockbackAvailable() const override { return Animator->DefaultLayer.HasAnimation(kKnockbackHash); }
    void HandleBaseLayerAnimations(bool shouldMove);
    void ShowDamageAnimation();
    void ApplyHitBack() override { Animator->ApplyHitBack(); }
    // With the animations that follow it.
    float GetAnimationTotalLength(std::string_view name) const override;
    const PlayableAnimationEvent* GetEventData(AnimationEventInfo info) const override
    {
        return Animator->GetEventData(info);
    }

    // Equipment and effects, which only the view's bodies wear and show.
    void ApplyItem(const std::shared_ptr<Template>& weapon, bool newWeapon) override {}
    void ApplyCostume(const std::shared_ptr<Template>& costume, Enumerations::CostumeType type) override {}
    bool ShowsCostume(Enumerations::CostumeType type) const override { return true; }
    void ShowBattleEffect(const ProtoData::BattleEffectProto& effect) override
    {
        EventPlayer->ShowBattleEffect(effect);
    }
    void HideBattleEffect(const ProtoData::BattleEffectProto& effect) override
    {
        EventPlayer->HideBattleEffect(effect);
    }
    RoutineHandle ShowDissolve(float duration) override { return EventPlayer->ShowDissolve(duration); }
    void CancelDissolve() override { EventPlayer->CancelDissolve(); }
    void ShowReviveEffect() override {}

    // Hits.
    void OnAnimationEvent(const PlayableAnimationEvent& event, AnimationEventInfo info) override;
    // Without an index, one of the event's alternative sparks is drawn at random.
    void ShowHitEvent(const PlayableAnimationEvent& event, bool showGetHit, std::optional<int> sparkIndex) override;
    void ShowProjectile(const PlayableAnimation::ProjectileEventData& shot, FighterBody& target,
                        float flightTime) override;
    Routine ShowHitEventAfterTime(float seconds, PlayableAnimationEvent event);
    // Freezes the battle for the length of the event's animation, in a scene that has a battle clock.
    void StartSpecialAction(const PlayableAnimationEvent& event);
    void EndSpecialAction();

protected:
    // Where it wants to go this frame.
    struct Heading
    {
        Vec3 Direction;
        bool ShouldMove;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // The steps of the update, in order.
    void RefreshPermissions();
    Heading ChooseHeading();
    // Returns the velocity.
    Vec3 Steer(const Heading& heading);
    Vec3 NextPosition(Vec3 velocity) const;

    // What the view's bodies make heard.
    virtual void HandleSound(const PlayableAnimation::SoundEventData& sound) {}
    virtual void PlaySoundHere(const std::shared_ptr<SoundClip>& clip) {}

    Ref<BattleBody> mTargetActor;
    float mApproachRange = 1;
    Vec3 mPushVector{0};

private:
    struct Victim
    {
        FighterRef Fighter;
        int HitBoxIndex;
    };
    struct VictimSearch
    {
        std::vector<Victim> Victims;
        int Budget;
        // The fighter has a priority rule that nobody satisfies.
        bool NoPriority = false;
    };

    void InterruptSkill();

    void BeginAttack();
    FighterRef TargetFighter() const;
    VictimSearch SearchVictims(const PlayableAnimation::HitEventData& hit, int budgetWithoutPriority) const;
    Vec3 AttackPosition(const PlayableAnimation::HitEventData& hit, const Victim& victim) const;
    void HandleAttack(const PlayableAnimation::AttackEventData& attack, AnimationEventInfo info);
    void StrikeTarget(const PlayableAnimation::AttackEventData& attack, AnimationEventInfo info);
    void HandleProjectile(const PlayableAnimationEvent& event, AnimationEventInfo info);
    void ShootVictims(const PlayableAnimation::ProjectileEventData& shot, AnimationEventInfo info, VictimSearch search);
    void ShootTarget(const PlayableAnimation::ProjectileEventData& shot, AnimationEventInfo info);
    void Shoot(const PlayableAnimation::ProjectileEventData& shot, AnimationEventInfo info,
               BattleControllerBase& victim, Vec3 position, bool isArea, const FighterList& hitOnArrival = {});
    void HandleEffect(const PlayableAnimationEvent& event);
    void HandleCamera(const PlayableAnimation::CameraEventData& camera);
    void HandleSpecial(const PlayableAnimation::SpecialEventData& special);
    void TeleportToTarget();
    void Provoke();

    Ref<Object> mHitTransform;
    Ref<TargetFollowBone> mTargetFollowBone;
    float mRadius = 0.75f;
    // As the template sets it.
    float mOwnApproachRange = 1;
    float mMoveAgainDelay = 0;
    bool mWasMoving = false;
    // Hidden by events, until the body is enabled again.
    std::vector<Ref<Object>> mHideObjects;
    // Those whom the projectiles of the current animation have been sent to.
    std::vector<Victim> mEarlierVictims;
};
