/*
 * Turns the events of one model into pooled effects, sounds and tints. Sparks and bone effects run
 * until an end time and missiles until their flight is over; the late update advances both lists
 * and returns finished instances to the pool. Battle effects have no end time and are counted
 * instead, from show to hide. Tinting is separate: Flash sets an amount and a flag, and UpdateTint
 * fades the amount and writes the colour to the collected renderers. That list must be collected
 * again when the model's parts change.
 */
#include "battle/view/effects/AnimationEventPlayer.h"

#include "battle/fighters/PlayableAnimator.h"
#include "battle/view/actors/BattleStaticResources.h"
#include "battle/view/actors/ModelParts.h"
#include "battle/view/effects/EffectPool.h"
#include "core/data/records/SkillProto.h"
#include "engine/audio/SoundSource.h"
#include "engine/gfx/ModelRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(AnimationEventPlayer);

using namespace EffectPool;

namespace
{
constexpr float kSparkSeconds = 1;
// Per second.
constexpr float kFlashFade = 5;
constexpr float kProjectileTurn = 10;
// Fading at 5 per second, 2.5 lasts half a second, of which the first 0.3 seconds are fully white.
constexpr float kHideFlash = 2.5f;
constexpr float kShowFlash = 1.5f;
constexpr float kHiddenAllyOpacity = 0.3f;
constexpr float kSmallestShadow = 0.01f;
constexpr float kWeaponPulseSeconds = 0.7f;

// These two constants exist for the side effects of their initialisers, which make this class the
// implementation of ActorEffects and hand the volume function to the animator without a call from
// elsewhere.
const bool kIsChosen = (ActorEffects::Implementation = &ComponentType::Of<AnimationEventPlayer>());
const bool kSetsTheVolume = [] {
    PlayableAnimation::PlayableAnimator::BattleSoundLevel = EffectPool::BattleVolume;
    return true;
}();

Vec3 Evaluate(const Curve& x, const Curve& y, const Curve& z, float time)
{
    return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)};
}

// A new draw on each call makes the path jitter between the two curves. A range without curves
// adds nothing and draws nothing.
float Wobble(const CurveRange& range, float time)
{
    return range.Min.IsEmpty() && range.Max.IsEmpty() ? 0 : range.Evaluate(time, Random::Value());
}

void SetTint(const std::vector<Ref<ModelRenderer>>& renderers, Color tint)
{
    for (const Ref<ModelRenderer>& renderer : renderers)
    {
        // A renderer can vanish after the list was collected, for instance with a weapon that was
        // taken off.
        if (renderer)
            renderer->Tint = tint;
    }
}

// Keeps those for which `advance` answers true.
template <class Running, class Advance>
void AdvanceAll(std::vector<Running>& running, Advance advance)
{
    // An entry whose object is gone is dropped before `advance` is called, because `advance`
    // dereferences the object.
    std::erase_if(running, [&](Running& one) { return !one.Instantiated || !advance(one); });
}
} // namespace

void AnimationEventPlayer::OnCreate()
{
    HitTransform = Owner();
    mAudioSource = Owner().Add<SoundSource>();
}

void AnimationEventPlayer::OnEnable()
{
    if (mRenderers.empty())
        CollectRenderers();
    // An amount of 0 adds no flash but raises the flag, without which UpdateTint would return
    // before writing the resting tint.
    Flash(0);
    UpdateTint();
}

void AnimationEventPlayer::OnLateUpdate()
{
    AdvanceAll(mRunningEffects, [](RunningEffect& effect) { return Advance(effect); });
    AdvanceAll(mRunningProjectiles, [](RunningProjectile& projectile) { return Advance(projectile); });
}

void AnimationEventPlayer::PlayLocalAudioClip(const std::shared_ptr<SoundClip>& clip)
{
    // Set before each clip, so that a changed volume setting counts from the next sound on.
    mAudioSource->SetVolume(BattleVolume());
    mAudioSource->PlayOnce(clip);
}

void AnimationEventPlayer::ShowHitEvent(const std::shared_ptr<Template>& spark, bool onGround, bool noParent)
{
    if (!spark)
        return;
    const Vec3 position = (onGround ? Owner() : *HitTransform).Position();
    const Ref<Object> instance = GetPooledEffect(spark, position, Owner().Rotation(), noParent ? nullptr : &Owner());
    instance->SetLocalScale(Vec3(1));
    // No position is held, so a parented spark travels with the model, while its rotation stays as
    // it was in the world at the hit.
    mRunningEffects.push_back({spark, instance, std::nullopt, Owner().Rotation(), Time::Now() + kSparkSeconds});
}

void AnimationEventPlayer::HandleEffectEvent(const PlayableAnimation::EffectEventData& effect, bool isSpecialSkill)
{
    if (!effect.Template)
        return;
    Object& anchor = effect.BoneTransform ? *effect.BoneTransform : Owner();
    // The event gives its position and rotation relative to the bone, or to the model if it names
    // no bone.
    const Vec3 position = anchor.ToWorld(effect.Position);
    const Quat rotation = anchor.Rotation() * Math::FromEuler(effect.Rotation);
    const Ref<Object> instance = GetPooledEffect(effect.Template, position, rotation, anchor);
    instance->SetLocalScale(effect.Scale);
    if (isSpecialSkill)
        instance->SetLayerRecursively(PlayableAnimation::PlayableAnimator::SpecialSkillLayer());
    // The instance hangs from the anchor and would move with it. Where the event does not want
    // that, the starting world value is kept here, and Advance writes it back in each late update.
    mRunningEffects.push_back(
        {effect.Template, instance, effect.PositionFollowBone ? std::nullopt : std::optional(position),
         effect.RotationFollowBone ? std::nullopt : std::optional(rotation), Time::Now() + effect.LifeTime});
}

bool AnimationEventPlayer::Advance(RunningEffect& effect)
{
    if (effect.EndTime < Time::Now())
    {
        ReturnToEffectPool(effect.Template, *effect.Instantiated);
        return false;
    }
    if (effect.Position)
        effect.Instantiated->SetPosition(*effect.Position);
    if (effect.Rotation)
        effect.Instantiated->SetRotation(*effect.Rotation);
    return true;
}

// Launches a missile that OnLateUpdate then carries to the target. The flight time must be above
// zero because Advance divides by it.
void AnimationEventPlayer::HandleProjectileEvent(const PlayableAnimation::ProjectileEventData& projectile,
                                                 ActorEffects& target, float flightTime, std::optional<int> curve)
{
    // Without a flight it has arrived already.
    if (!projectile.ProjectileTemplate || flightTime <= 0)
        return;
    const Object& muzzle = projectile.BoneTransform ? *projectile.BoneTransform : Owner();
    Vec3 position = muzzle.Position();
    // A missile that turns along its path starts with the model's facing, as the bone may point
    // anywhere; Advance then swings it round.
    Quat rotation = (projectile.RotateByDirection ? Owner() : muzzle).Rotation();
    if (projectile.MoveGround)
    {
        // A ground missile starts at the height of the model's own object and keeps just the yaw,
        // so that a raised or tilted bone does not lift or tip it.
        position.y = Owner().Position().y;
        rotation = Math::FromEuler({0, Math::ToEuler(rotation).y, 0});
    }
    // The event data is stored by value and so does not depend on the caller's copy during the
    // flight. A curve given by the caller must be a valid index into CurveList, unless that list
    // is empty, in which case the index is not read.
    mRunningProjectiles.push_back(
        {.OriginalData = projectile,
         .Instantiated = GetPooledEffect(projectile.ProjectileTemplate, position, rotation, Owner()),
         .TargetTransform = target.HitTransform,
         .StartPosition = position,
         .PrevPosition = position,
         .PrevRotation = rotation,
         .StartTime = Time::Now(),
         .FlightTime = flightTime,
         .RandomCurveIndex = curve ? *curve : Random::Range(0, static_cast<int>(projectile.CurveList.size()))});
}

// Takes the time as a fraction of the flight, from 0 to 1. The target's position is read anew on
// each call, so the missile follows a moving target. The curve offsets are added along the world's
// axes.
Vec3 AnimationEventPlayer::RunningProjectile::PositionAt(float time) const
{
    const PlayableAnimation::ProjectileEventData& data = OriginalData;
    // The speed curve changes the progress along the straight line but not the time of the offset
    // curves. If it gives 0.25 at time 0.5, a missile on its way from 0 to 10 is at 2.5, plus the
    // offsets for 0.5.
    const float progress = data.SpeedCurve.IsEmpty() ? time : data.SpeedCurve.Evaluate(time);
    Vec3 position = Math::Lerp(StartPosition, TargetTransform->Position(), progress);
    if (data.UseCurve)
        position += Evaluate(data.CurveX, data.CurveY, data.CurveZ, time);
    if (!data.CurveList.empty())
    {
        const auto& drawn = data.CurveList[RandomCurveIndex];
        position += Evaluate(drawn.CurveX, drawn.CurveY, drawn.CurveZ, time);
    }
    position += Vec3{Wobble(data.minMaxCurveX, time), Wobble(data.minMaxCurveY, time), Wobble(data.minMaxCurveZ, time)};
    // Comes last, to undo the height taken from the target and from the curves.
    if (data.MoveGround)
        position.y = StartPosition.y;
    return position;
}

bool AnimationEventPlayer::Advance(RunningProjectile& projectile)
{
    // A missile launched at 12 with a flight of 0.5 seconds is at 0.5 when the clock shows 12.25.
    const float time = (Time::Now() - projectile.StartTime) / projectile.FlightTime;
    if (time > 1 || !projectile.TargetTransform)
    {
        ReturnToEffectPool(projectile.OriginalData.ProjectileTemplate, *projectile.Instantiated);
        return false;
    }
    const Vec3 position = projectile.PositionAt(time);
    // The exchange stores the new position and hands back the old one, so the direction is that of
    // the latest step.
    const Vec3 direction = Math::Normalized(position - std::exchange(projectile.PrevPosition, position));
    // A missile that did not move has no direction to look in and keeps its rotation. Otherwise a
    // frame of 0.02 seconds closes 0.2 of the remaining angle, and one of 0.1 seconds or more
    // closes all of it.
    if (projectile.OriginalData.RotateByDirection && direction != Vec3(0))
        projectile.PrevRotation = glm::slerp(projectile.PrevRotation, Math::LookRotation(direction),
                                             Math::Clamp01(Time::Delta() * kProjectileTurn));
    projectile.Instantiated->SetPosition(position);
    projectile.Instantiated->SetRotation(projectile.PrevRotation);
    return true;
}

// Counts the users of each look. Two effects with the same template share one instance: the first
// call creates it, the second raises the count to 2, and it takes two calls of HideBattleEffect to
// remove it.
void AnimationEventPlayer::ShowBattleEffect(const ProtoData::BattleEffectProto& effect)
{
    const std::shared_ptr<Template> look = BattleStaticResources::TryGetBattleEffect(effect.EffectName);
    if (!look)
        return;
    if (RunningBattleEffect& running = mRunningBattleEffects[look]; running.RefCount++ == 0)
        running.Instantiated = GetPooledEffect(look, Owner().Position(), Owner().Rotation(), Owner());
}

void AnimationEventPlayer::HideBattleEffect(const ProtoData::BattleEffectProto& effect)
{
    // A name without a template finds nothing here, because ShowBattleEffect does not store an
    // empty one.
    const auto running = mRunningBattleEffects.find(BattleStaticResources::TryGetBattleEffect(effect.EffectName));
    if (running == mRunningBattleEffects.end() || --running->second.RefCount > 0)
        return;
    // The entry is erased even if its object is already gone; otherwise the next show would start
    // from a stale entry.
    if (running->second.Instantiated)
        ReturnToEffectPool(running->first, *running->second.Instantiated);
    mRunningBattleEffects.erase(running);
}

void AnimationEventPlayer::Flash(float amount)
{
    mTintAmount = amount;
    mUpdateTint = true;
}

void AnimationEventPlayer::SetHide(bool hidden, bool isOwnSide)
{
    // A hidden model stays faintly visible at 0.3 on the player's own side and vanishes on the
    // other.
    DefaultTintColor = Color::Black().WithAlpha(!hidden ? 1 : isOwnSide ? kHiddenAllyOpacity : 0);
    Flash(hidden ? kHideFlash : kShowFlash);
}

void AnimationEventPlayer::UpdateTint()
{
    if (!mUpdateTint)
        return;
    // The amount falls before the write, so the last write happens at zero or below and leaves the
    // model in its resting tint. After that the flag saves the work until the next flash.
    mTintAmount -= Time::Delta() * kFlashFade;
    SetTint(mRenderers, Math::Lerp(DefaultTintColor, Color::White(), mTintAmount));
    mUpdateTint = mTintAmount > 0;
}

// The effects that hang from the model are not part of it.
void AnimationEventPlayer::CollectRenderers()
{
    mRenderers = Owner().GetAllInChildren<ModelRenderer>(true);
    const auto leaveOut = [&](const Ref<Object>& effect) {
        // Effects are parented to the model or its bones, so the search finds their renderers too.
        // Left in, they would be tinted and dissolved with the body.
        std::erase_if(mRenderers, [&](const auto& renderer) { return effect && renderer->Owner().IsInside(*effect); });
    };
    for (const RunningEffect& effect : mRunningEffects)
        leaveOut(effect.Instantiated);
    for (const RunningProjectile& projectile : mRunningProjectiles)
        leaveOut(projectile.Instantiated);
    for (const auto& [look, effect] : mRunningBattleEffects)
        leaveOut(effect.Instantiated);
}

void AnimationEventPlayer::RefreshMeshRenderer()
{
    // Parts that were just added do not have the resting tint yet, so it is written at once. This
    // also cuts short a running flash.
    CollectRenderers();
    Flash(0);
    UpdateTint();
}

void AnimationEventPlayer::EquipItemTintColor(const std::vector<Ref<Object>>& weapons, Color color)
{
    std::vector<Ref<ModelRenderer>> renderers;
    for (const Ref<Object>& weapon : weapons)
        std::ranges::copy(weapon->GetAllInChildren<ModelRenderer>(true), std::back_inserter(renderers));
    Start(CoTintColor(std::move(renderers), color));
}

// Takes the list by value, since the routine outlives the call that started it.
Routine AnimationEventPlayer::CoTintColor(std::vector<Ref<ModelRenderer>> weapons, Color color)
{
    for (float time = 0; time <= kWeaponPulseSeconds;)
    {
        // The time advances before the write, so the last pass reads the curve at or beyond its
        // end, where it is 0, and the weapons return to the resting tint. The peak at 0.3 comes
        // after 0.21 seconds.
        time += Time::SmoothDelta();
        SetTint(weapons, Math::Lerp(DefaultTintColor, color, EquipAnimCurve.Evaluate(time / kWeaponPulseSeconds)));
        co_await NextFrame();
    }
}

void AnimationEventPlayer::SetDissolve(float progress)
{
    for (const Ref<ModelRenderer>& renderer : mRenderers)
    {
        if (renderer)
            renderer->Dissolve = progress;
    }
    // The shadow shrinks as the model dissolves: progress 0.25 leaves a scale of 0.75. The lower
    // bound keeps the scale from reaching zero.
    if (const Ref<ShadowComponent> shadow = GetInChildren<ShadowComponent>(true))
        shadow->Owner().SetLocalScale(Vec3(std::max(1 - progress, kSmallestShadow)));
}
