/*
 * Lists the fields of each event record for Members, and holds the few operations on events:
 * choosing the hit record, emptying the unused records and copying a projectile for a rule's
 * launch. Schedule calls CleanUp on each copy that it makes, and CacheDatas uses Hit to pick out
 * the events that it numbers.
 */
#include "battle/fighters/PlayableAnimationEvent.h"

#include "battle/rules/BattleHitBox.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Template.h"

namespace PlayableAnimation
{
void HitEventData::Describe(Members<HitEventData>& m)
{
    m.Optional(NAMED(HitTemplate)).Optional(NAMED(HitTemplates)).Optional(NAMED(SpawnHitOnGround));
    m.Optional(NAMED(InvokeType)).Optional(NAMED(HitSound)).Optional(NAMED(HitBoxes)).Optional(NAMED(AreaTarget));
    m.Optional(NAMED(IgnorePriority)).Optional(NAMED(SelfAfterAlly));
}

void AttackEventData::Describe(Members<AttackEventData>& m)
{
    // Base brings in the fields shared with projectiles, so a new one needs listing only in
    // HitEventData.
    m.Base<HitEventData>().Optional(NAMED(IsSpecialSkill));
}

void ProjectileEventData::CurveXYZ::Describe(Members<CurveXYZ>& m)
{
    m.Optional(NAMED(CurveX)).Optional(NAMED(CurveY)).Optional(NAMED(CurveZ));
}

void ProjectileEventData::Describe(Members<ProjectileEventData>& m)
{
    m.Base<HitEventData>().Optional(NAMED(ProjectileTemplate));
    m.Optional(NAMED(UseFixedTarget)).Optional(NAMED(TargetAfterApply));
    m.Optional(NAMED(UseCurve)).Optional(NAMED(CurveX)).Optional(NAMED(CurveY)).Optional(NAMED(CurveZ));
    m.Optional(NAMED(CurveList));
    m.Optional(NAMED(minMaxCurveX)).Optional(NAMED(minMaxCurveY)).Optional(NAMED(minMaxCurveZ));
    m.Optional(NAMED(BoneTransform)).Optional(NAMED(RotateByDirection)).Optional(NAMED(MoveGround));
    m.Optional(NAMED(Speed)).Optional(NAMED(SpeedCurve));
}

ProjectileEventData ProjectileEventData::ScriptedCopy() const
{
    // Starts from a full copy, so a field added later carries over unless it is reset here. Speed,
    // HitBoxes and AreaTarget carry over too; the event's own record is left unchanged.
    ProjectileEventData copy = *this;
    copy.IgnorePriority = copy.SelfAfterAlly = copy.UseFixedTarget = copy.TargetAfterApply = false;
    copy.SpeedCurve = {};
    return copy;
}

void SoundEventData::Describe(Members<SoundEventData>& m)
{
    m.Optional(NAMED(Clip)).Optional(NAMED(StopWhenAnimationEnd));
}

void EffectEventData::Describe(Members<EffectEventData>& m)
{
    m.Optional(NAMED(Template)).Optional(NAMED(BoneTransform));
    m.Optional(NAMED(PositionFollowBone)).Optional(NAMED(RotationFollowBone));
    m.Optional(NAMED(Position)).Optional(NAMED(Rotation)).Optional(NAMED(Scale)).Optional(NAMED(LifeTime));
    m.Optional(NAMED(PlayOnEnemy)).Optional(NAMED(HasPriority)).Optional(NAMED(IsSpecialSkill));
}

void CameraEventData::Describe(Members<CameraEventData>& m)
{
    m.Optional(NAMED(CameraEventType)).Optional(NAMED(Amount)).Optional(NAMED(Duration));
}

void SpecialEventData::Describe(Members<SpecialEventData>& m)
{
    m.Optional(NAMED(SpecialEventType)).Optional(NAMED(SummonTransform));
    m.Optional(NAMED(ShowObjects)).Optional(NAMED(HideObjects)).Optional(NAMED(StringIndex)).Optional(NAMED(IsShout));
}

void PlayableAnimationEvent::Describe(Members<PlayableAnimationEvent>& m)
{
    // AnimationLength and AttackEventIndex are not listed, because Schedule and CacheDatas derive
    // them from the clip and the order of events.
    m.Optional(NAMED(EventType)).Optional(NAMED(At)).Optional(NAMED(Time));
    m.Optional(NAMED(AttackEvent)).Optional(NAMED(ProjectileEvent)).Optional(NAMED(SoundEvent));
    m.Optional(NAMED(EffectEvent)).Optional(NAMED(CameraEvent)).Optional(NAMED(SpecialEvent));
}

// The pointer leads into this event, so it must not outlive it or be kept while the vector that
// holds the event may reallocate.
const HitEventData* PlayableAnimationEvent::Hit() const
{
    if (EventType == Type::Attack)
        return &AttackEvent;
    return EventType == Type::Projectile ? &ProjectileEvent : nullptr;
}

void PlayableAnimationEvent::CleanUp()
{
    // Resetting restores the member defaults, not zeros: an unused EffectEvent goes back to a
    // Scale of 1. It also lets go of the templates and sounds that the record shared.
    const auto keepFor = [&](Type type, auto& record) {
        if (EventType != type)
            record = {};
    };
    // Each record is paired with its own type. A new event type with a record needs a line here,
    // or its data would survive in events of other types.
    keepFor(Type::Attack, AttackEvent);
    keepFor(Type::Projectile, ProjectileEvent);
    keepFor(Type::Sound, SoundEvent);
    keepFor(Type::Effect, EffectEvent);
    keepFor(Type::Camera, CameraEvent);
    keepFor(Type::Special, SpecialEvent);
}
} // namespace PlayableAnimation
