#pragma once

#include "battle/model/recording/AnimationEventInfo.h"
#include "engine/anim/Curve.h"
#include "engine/scene/Object.h"

class BattleHitBox;
class SoundClip;
class Template;

namespace PlayableAnimation
{
ENUM_NAMES(EventInvokeType, Damage, Skill, SkillAndDamage)

enum class AreaTargetType
{
    Enemy,
    Ally,
    Both
};
ENUM_NAMES(AreaTargetType, Enemy, Ally, Both)

// What a blow and a projectile have in common: whom they hit, and how the hit looks.
struct HitEventData
{
    static void Describe(Members<HitEventData>& m);

    std::shared_ptr<Template> HitTemplate;
    // Alternative sparks.
    std::vector<std::shared_ptr<Template>> HitTemplates;
    bool SpawnHitOnGround = false;
    EventInvokeType InvokeType = EventInvokeType::Damage;
    std::shared_ptr<SoundClip> HitSound;
    // Without any, only the current target is hit.
    std::vector<Ref<BattleHitBox>> HitBoxes;
    AreaTargetType AreaTarget = AreaTargetType::Enemy;
    bool IgnorePriority = false;
    // The skill reaches its user only if the others have not used up its target count.
    bool SelfAfterAlly = false;
};

// A blow.
struct AttackEventData : HitEventData
{
    static void Describe(Members<AttackEventData>& m);

    bool IsSpecialSkill = false;
};

// The launch of a projectile.
struct ProjectileEventData : HitEventData
{
    struct CurveXYZ
    {
        static void Describe(Members<CurveXYZ>& m);

        Curve CurveX;
        Curve CurveY;
        Curve CurveZ;
    };

    static void Describe(Members<ProjectileEventData>& m);

    // For projectiles that a rule launches: the same look, without the choice of victims and the speed curve.
    ProjectileEventData ScriptedCopy() const;

    std::shared_ptr<Template> ProjectileTemplate;
    // It goes to the victims of the animation's previous projectile event.
    bool UseFixedTarget = false;
    // One projectile flies to the current target, and hits all the victims when it arrives.
    bool TargetAfterApply = false;
    bool UseCurve = false;
    Curve CurveX;
    Curve CurveY;
    Curve CurveZ;
    // One of them is drawn for each launch.
    std::vector<CurveXYZ> CurveList;
    CurveRange minMaxCurveX;
    CurveRange minMaxCurveY;
    CurveRange minMaxCurveZ;
    // Where it starts; the model's root when empty.
    Ref<Object> BoneTransform;
    bool RotateByDirection = false;
    bool MoveGround = false;
    // Units a second.
    float Speed = 0;
    Curve SpeedCurve;
};

struct SoundEventData
{
    static void Describe(Members<SoundEventData>& m);

    std::shared_ptr<SoundClip> Clip;
    // Only chooses the sound manager over the model's own source; nothing stops the sound.
    bool StopWhenAnimationEnd = false;
};

struct EffectEventData
{
    static void Describe(Members<EffectEventData>& m);

    std::shared_ptr<::Template> Template;
    // The model's root when empty.
    Ref<Object> BoneTransform;
    bool PositionFollowBone = true;
    bool RotationFollowBone = true;
    Vec3 Position{0};
    // Degrees.
    Vec3 Rotation{0};
    Vec3 Scale{1};
    float LifeTime = 0;
    bool PlayOnEnemy = false;
    bool HasPriority = false;
    bool IsSpecialSkill = false;
};

struct CameraEventData
{
    enum class Type
    {
        Shake,
        Introduce,
        Directing
    };

    static void Describe(Members<CameraEventData>& m);

    Type CameraEventType = Type::Shake;
    Vec3 Amount{0};
    float Duration = 0;
};
ENUM_NAMES(CameraEventData::Type, Shake, Introduce, Directing)

struct SpecialEventData
{
    enum class Type
    {
        Approach,
        Teleport,
        Summon,
        Introduce,
        Speech,
        Show,
        Hide,
        Provoke,
        Upgrade
    };

    static void Describe(Members<SpecialEventData>& m);

    Type SpecialEventType = Type::Approach;
    std::vector<Ref<Object>> SummonTransform;
    std::vector<Ref<Object>> ShowObjects;
    std::vector<Ref<Object>> HideObjects;
    int StringIndex = 0;
    bool IsShout = false;
};
ENUM_NAMES(SpecialEventData::Type, Approach, Teleport, Summon, Introduce, Speech, Show, Hide, Provoke, Upgrade)

// Something that happens at one moment of an animation. Only the record of its type means anything.
struct PlayableAnimationEvent
{
    enum class Type
    {
        Attack,
        Projectile,
        Sound,
        Effect,
        Camera,
        Special
    };

    // What a template counts `Time` from, so that events follow the strikes of whichever clip they are put on.
    enum class Cue
    {
        Start,
        FirstStrike,
        LastStrike,
        EveryStrike,
        // Every strike but the last.
        EarlierStrikes
    };

    static void Describe(Members<PlayableAnimationEvent>& m);

    // The attack or the projectile; null for other types.
    const HitEventData* Hit() const;
    // Empties the records of the other types.
    void CleanUp();

    Type EventType = Type::Attack;
    // Always `Start` once the animation is prepared.
    Cue At = Cue::Start;
    float Time = 0;
    // The length of the clip that fired it.
    float AnimationLength = 0;
    AttackEventData AttackEvent;
    ProjectileEventData ProjectileEvent;
    SoundEventData SoundEvent;
    EffectEventData EffectEvent;
    CameraEventData CameraEvent;
    SpecialEventData SpecialEvent;
    // Damage events count from 1; one that only runs the skill has the number of the one before it.
    int AttackEventIndex = 0;
};
ENUM_NAMES(PlayableAnimationEvent::Type, Attack, Projectile, Sound, Effect, Camera, Special)
ENUM_NAMES(PlayableAnimationEvent::Cue, Start, FirstStrike, LastStrike, EveryStrike, EarlierStrikes)

// Whoever acts on the events of a model's animations.
class IPlayableAnimationEventReceiver
{
public:
    virtual ~IPlayableAnimationEventReceiver() = default;

    virtual void OnAnimationEvent(const PlayableAnimationEvent& event, AnimationEventInfo info) = 0;
    // One default-layer animation replaced another.
    virtual void OnDefaultAnimationStart() {}
    virtual void OnDefaultAnimationEnd() {}
};
} // namespace PlayableAnimation
