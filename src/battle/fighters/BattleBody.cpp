/*
 * Sets a fighter's body up, resets it for another life, and turns statuses and hits into
 * animations and effects. OnCreate finds or makes the parts that the other methods use without
 * checking, the animator and the effect player above all, so it has to run before them. Skills and
 * statuses play on the animator's default layer, while standing, running and flinching play on the
 * base layer. Where the body goes is decided by the update, which reads the flags set here.
 */
#include "battle/fighters/BattleBody.h"

#include "battle/fighters/ActorEvents.h"
#include "battle/fighters/BattleControllerBase.h"
#include "battle/fighters/TargetFollowBone.h"
#include "engine/gfx/Collider.h"
#include "engine/gfx/ModelClip.h"

#include <set>

REGISTER_COMPONENT(BattleBody);

using PlayableAnimation::kNoAnimation;
using PlayableAnimation::PlayableAnimationData;
using PlayableAnimation::PlayableAnimator;

namespace
{
constexpr const char* kHitPointName = "HitPos";

// Exists for its side effect: initialising it hands PushFighters to FighterBody, which can then
// push bodies apart without knowing this class.
const bool kPushes = (FighterBody::PushApart = &BattleBody::PushFighters, true);
} // namespace

void BattleBody::Describe(Members<BattleBody>& m)
{
    m.Base<Component>().Requires<PlayableAnimator>();
    m.Optional(NAMED(StartAnimationName));
    m.Optional(NAMED(mHitTransform)).Optional(NAMED(mApproachRange)).Optional(NAMED(mRadius));
    m.Optional(NAMED(MoveSpeed)).Optional(NAMED(Weight));
}

// A body that replaces another takes over the effect player and the hit point.
void BattleBody::OnCreate()
{
    SetEnabled(true);
    const ComponentType* effects = ActorEffects::Implementation;
    if (!Get<ActorEffects>())
        Owner().Add(effects ? *effects : ComponentType::Of<ActorEffects>());
    EventPlayer = Get<ActorEffects>();
    mTargetFollowBone = GetInChildren<TargetFollowBone>();

    if (!mHitTransform)
        mHitTransform = Owner().Find(kHitPointName);
    // Without a hit point in the model, one is made at the height of the capsule's centre, or at
    // the body's origin when there is no capsule.
    if (!mHitTransform)
    {
        const Ref<CapsuleCollider> capsule = Get<CapsuleCollider>();
        mHitTransform = Object::Create(kHitPointName, Owner());
        mHitTransform->SetLocalPosition({0, capsule ? capsule->Center.y : 0, 0});
    }
    EventPlayer->HitTransform = mHitTransform;

    // Has to precede the next two calls: SetFireEvents uses the animator unchecked, and
    // SetAnimator does nothing without one.
    Animator = Get<PlayableAnimator>();
    SetFireEvents(true);
    SetAnimator(kStandHash);
    mOwnApproachRange = mApproachRange;
}

void BattleBody::ForgetPastLife()
{
    Stop();
    FleeDirection.reset();
    // Set directly rather than through SetApproachRange, which would write the change to a
    // battle's recording.
    mApproachRange = mOwnApproachRange;
    mPushVector = Vec3(0);
    mMoveAgainDelay = 0;
    mWasMoving = false;
    mEarlierVictims.clear();
    SetAnimator(kStandHash);
}

void BattleBody::OnEnable()
{
    // Takes the facing from the object as it now stands; with an old look direction, the next
    // updates would turn it away again.
    RefreshLookDirection();
    // The exchange empties the list, so each part is shown once. Parts may have gone in the
    // meantime, hence the check.
    for (const Ref<Object>& part : std::exchange(mHideObjects, {}))
    {
        if (part)
            part->SetActive(true);
    }
    EventPlayer->CancelDissolve();
}

void BattleBody::OnLateUpdate()
{
    EventPlayer->UpdateTint();
    if (mTargetFollowBone && mTargetActor)
        mTargetFollowBone->UpdateTransform(mTargetActor->Position(), mTargetActor->Owner().Rotation());
    else if (mTargetFollowBone)
        mTargetFollowBone->UpdateTransform();
}

void BattleBody::SetAnimator(int baseHash)
{
    if (Animator)
        Animator->Initialize(baseHash);
}

void BattleBody::SetEnable(bool enable)
{
    SetEnabled(enable);
    Animator->SetEnabled(enable);
}

void BattleBody::SetFireEvents(bool fire)
{
    Animator->EventReceiver = fire ? this : nullptr;
}

void BattleBody::InterruptSkill()
{
    // Takes effect at once instead of waiting for the next update to work the permission out.
    CanUseSkill = false;
    if (Animator->DefaultLayer.IsPlaying())
        SetAnimation(kNoAnimation);
}

void BattleBody::SetStun(bool stun)
{
    if (stun)
        InterruptSkill();
    IsStunned = stun;
}

void BattleBody::SetCrazy(bool crazy)
{
    if (crazy)
        InterruptSkill();
}

void BattleBody::SetFlee(Vec3 direction)
{
    InterruptSkill();
    FleeDirection = direction;
}

void BattleBody::SetHide(bool hide)
{
    // A body without a controller counts as its own side and raises no event.
    const bool isEnemy = Controller && !Controller->IsPlayer;
    EventPlayer->SetHide(hide, !isEnemy);
    if (isEnemy)
        ActorEvents::HudVisibilityChanged(*Controller, !hide);
    IsHidden = hide;
}

void BattleBody::SetAnimation(int hash, float speed, float startTime, bool clamped)
{
    Animator->DefaultLayer.CrossFade(hash, speed, startTime, clamped);
}

void BattleBody::SetAnimation(int hash, Vec3 lookDirection, float speed, float startTime, bool clamped)
{
    LookDirection = lookDirection;
    SetAnimation(hash, speed, startTime, clamped);
}

void BattleBody::ClearAnimation()
{
    SetAnimation(kNoAnimation);
    Animator->DefaultLayer.DiscardBlend();
}

void BattleBody::PlayStartAnimation()
{
    if (StartAnimationName.empty())
        return;
    SetAnimation(PlayableAnimation::AnimationHash(StartAnimationName));
    Animator->DefaultLayer.DiscardBlend();
}

void BattleBody::HandleBaseLayerAnimations(bool shouldMove)
{
    // Acts only when running has to start or end. A standing body that plays its damage animation
    // is therefore left to finish it.
    if (shouldMove != Animator->BaseLayer.IsPlaying(kRunHash))
        Animator->BaseLayer.CrossFade(shouldMove ? kRunHash : kStandHash);
}

void BattleBody::ShowDamageAnimation()
{
    if (Controller && Controller->IsAvoid())
        return;
    if (!IsRaidMode && !Animator->BaseLayer.IsPlaying(kRunHash) && Animator->BaseLayer.HasAnimation(kDamageHash))
    {
        Animator->BaseLayer.CrossFade(kDamageHash);
        // The stand has to be queued here, since HandleBaseLayerAnimations sees no change when a
        // flinch ends.
        Animator->BaseLayer.QueueAnimation(kStandHash);
    }
    EventPlayer->ShowGetHitTint();
}

float BattleBody::GetAnimationTotalLength(std::string_view name) const
{
    const std::vector<PlayableAnimationData>& datas = Animator->DefaultDatas;
    std::set<std::string_view> seen;
    float total = 0;
    // Follows the chain of next animations until a name is empty, unknown, without a clip or
    // already seen. With A of 1.2 seconds leading to B of 0.8 and B back to A, the total is 2.0;
    // without the set, the loop would never end.
    while (!name.empty() && seen.insert(name).second)
    {
        const auto data = std::ranges::find(datas, name, &PlayableAnimationData::AnimationName);
        if (data == datas.end() || !data->Clip)
            break;
        total += data->Clip->Length;
        name = data->NextAnimationName;
    }
    return total;
}
