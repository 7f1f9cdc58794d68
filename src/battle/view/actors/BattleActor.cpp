#include "battle/view/actors/BattleActor.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/view/actors/ActorEvents.h"
#include "battle/view/actors/BattleStaticResources.h"
#include "battle/view/actors/ModelParts.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Collider.h"
#include "engine/gfx/ModelClip.h"
#include "engine/gfx/Visual.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Template.h"

REGISTER_COMPONENT(BattleActor);

using Enumerations::CostumeType;
using PlayableAnimation::kNoAnimation;
using PlayableAnimation::PlayableAnimationData;
using PlayableAnimation::PlayableAnimator;

namespace
{
constexpr Color kNewWeaponTint{0.39f, 0.73f, 0.91f, 1};
constexpr const char* kHitPointName = "HitPos";
// Holds a body costume on a model that has no anchor for one.
constexpr const char* kBodyHolderName = "Body";

bool NameContainsAny(const Object& object, std::initializer_list<std::string_view> words)
{
    const std::string name = Strings::ToLower(object.Name());
    return std::ranges::any_of(words, [&](std::string_view word) { return name.find(word) != name.npos; });
}

Ref<Object> Attach(const Template& model, Object& anchor)
{
    const Ref<Object> instance = model.Instantiate(anchor);
    instance->SetLocalPosition(Vec3(0));
    instance->SetLocalRotation({1, 0, 0, 0});
    instance->SetLayerRecursively(anchor.Layer());
    return instance;
}

const bool kPushes = (FighterBody::PushApart = &BattleActor::PushFighters, true);
} // namespace

void BattleActor::Describe(Members<BattleActor>& m)
{
    m.Base<Component>().Requires<PlayableAnimator>();
    m.Optional(NAMED(StartAnimationName)).Optional(NAMED(HudHeight)).Optional(NAMED(InfinityBoss));
    m.Optional(NAMED(mHitTransform)).Optional(NAMED(mApproachRange)).Optional(NAMED(mRadius));
    m.Optional(NAMED(MoveSpeed)).Optional(NAMED(Weight));
    m.Optional(NAMED(mListBossCamera)).Optional(NAMED(mListBossAnimator));
}

// A body that replaces another takes over the effect player and the hit point.
void BattleActor::OnCreate()
{
    SetEnabled(true);
    const ComponentType* effects = ActorEffects::Implementation;
    if (!Get<ActorEffects>())
        Owner().Add(effects ? *effects : ComponentType::Of<ActorEffects>());
    EventPlayer = Get<ActorEffects>();
    mTargetFollowBone = GetInChildren<TargetFollowBone>();
    Shadow = GetInChildren<ShadowComponent>();

    if (!mHitTransform)
        mHitTransform = Owner().Find(kHitPointName);
    if (!mHitTransform)
    {
        const Ref<CapsuleCollider> capsule = Get<CapsuleCollider>();
        mHitTransform = Object::Create(kHitPointName, Owner());
        mHitTransform->SetLocalPosition({0, capsule ? capsule->Center.y : 0, 0});
    }
    EventPlayer->HitTransform = mHitTransform;

    Animator = Get<PlayableAnimator>();
    SetFireEvents(true);
    SetAnimator(kStandHash);
}

void BattleActor::OnEnable()
{
    RefreshLookDirection();
    for (const Ref<Object>& part : std::exchange(mHideObjects, {}))
    {
        if (part)
            part->SetActive(true);
    }
    EventPlayer->CancelDissolve();
}

void BattleActor::OnLateUpdate()
{
    EventPlayer->UpdateTint();
    if (mTargetFollowBone && mTargetActor)
        mTargetFollowBone->UpdateTransform(mTargetActor->Position(), mTargetActor->Owner().Rotation());
    else if (mTargetFollowBone)
        mTargetFollowBone->UpdateTransform();
}

void BattleActor::SetAnimator(int baseHash)
{
    if (Animator)
        Animator->Initialize(baseHash);
}

void BattleActor::SetEnable(bool enable)
{
    SetEnabled(enable);
    Animator->SetEnabled(enable);
    SetVisibleRoot(enable);
}

void BattleActor::SetVisibleRoot(bool visible)
{
    for (const Ref<Object>& child : Owner().Children())
    {
        if (NameContainsAny(*child, {"head", "body", "spine", "hand", "face", "prop"}))
            child->SetActive(visible);
        if (const Ref<Visual> renderer = child->Get<Visual>())
            renderer->SetEnabled(visible);
    }
    if (const Ref<Visual> shadow = Shadow ? Shadow->GetInChildren<Visual>(true) : nullptr)
        shadow->SetEnabled(visible);
}

void BattleActor::SetLobbyIdle(Ref<IPlayableAnimationEventReceiver> viewer)
{
    if (!Animator->BaseLayer.HasAnimation(kEmotionHash))
        return;
    SetAnimator(kEmotionHash);
    Animator->EventReceiverViewer = std::move(viewer);
}

void BattleActor::SetFireEvents(bool fire)
{
    Animator->EventReceiver = fire ? this : nullptr;
}

void BattleActor::StopBossAnimators()
{
    for (const auto& animator : mListBossAnimator)
    {
        if (animator)
            animator->SetEnabled(false);
    }
}

void BattleActor::SwitchOffBossStaging()
{
    const auto switchOff = [](const auto& components) {
        for (const auto& component : components)
        {
            if (component)
                component->Owner().SetActive(false);
        }
    };
    switchOff(mListBossCamera);
    switchOff(mListBossAnimator);
}

void BattleActor::InterruptSkill()
{
    CanUseSkill = false;
    if (Animator->DefaultLayer.IsPlaying())
        SetAnimation(kNoAnimation);
}

void BattleActor::SetStun(bool stun)
{
    if (stun)
        InterruptSkill();
    IsStunned = stun;
}

void BattleActor::SetCrazy(bool crazy)
{
    if (crazy)
        InterruptSkill();
}

void BattleActor::SetFlee(Vec3 direction)
{
    InterruptSkill();
    FleeDirection = direction;
}

void BattleActor::SetHide(bool hide)
{
    const bool isEnemy = Controller && !Controller->IsPlayer;
    EventPlayer->SetHide(hide, !isEnemy);
    if (isEnemy)
    {
        if (Shadow)
            Shadow->SetShown(!hide);
        ActorEvents::HudVisibilityChanged(*Controller, !hide);
    }
    IsHidden = hide;
}

void BattleActor::SetAnimation(int hash, float speed, float startTime, bool clamped)
{
    Animator->DefaultLayer.CrossFade(hash, speed, startTime, clamped);
}

void BattleActor::SetAnimation(int hash, Vec3 lookDirection, float speed, float startTime, bool clamped)
{
    LookDirection = lookDirection;
    SetAnimation(hash, speed, startTime, clamped);
}

void BattleActor::ClearAnimation()
{
    SetAnimation(kNoAnimation);
    Animator->DefaultLayer.DiscardBlend();
}

void BattleActor::PlayStartAnimation()
{
    if (StartAnimationName.empty())
        return;
    SetAnimation(PlayableAnimation::AnimationHash(StartAnimationName));
    Animator->DefaultLayer.DiscardBlend();
}

void BattleActor::HandleBaseLayerAnimations(bool shouldMove)
{
    if (shouldMove != Animator->BaseLayer.IsPlaying(kRunHash))
        Animator->BaseLayer.CrossFade(shouldMove ? kRunHash : kStandHash);
}

void BattleActor::ShowDamageAnimation()
{
    if (Controller && Controller->IsAvoid())
        return;
    if (!IsRaidMode && !Animator->BaseLayer.IsPlaying(kRunHash) && Animator->BaseLayer.HasAnimation(kDamageHash))
    {
        Animator->BaseLayer.CrossFade(kDamageHash);
        Animator->BaseLayer.QueueAnimation(kStandHash);
    }
    EventPlayer->ShowGetHitTint();
}

float BattleActor::GetAnimationTotalLength(std::string_view name) const
{
    const std::vector<PlayableAnimationData>& datas = Animator->DefaultDatas;
    std::set<std::string_view> seen;
    float total = 0;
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

void BattleActor::ApplyItem(const std::shared_ptr<Template>& weapon, bool newWeapon)
{
    for (const Ref<Object>& worn : std::exchange(mCurrentWeapons, {}))
    {
        if (worn)
            worn->DestroyNow();
    }
    for (const Ref<Object>& child : Owner().Children())
    {
        if (weapon && NameContainsAny(*child, {"prop"}))
            mCurrentWeapons.push_back(Attach(*weapon, *child));
    }
    EventPlayer->RefreshMeshRenderer();
    if (newWeapon)
        EventPlayer->EquipItemTintColor(mCurrentWeapons, kNewWeaponTint);
}

// Empty for a kind without an anchor of its own, and when the model lacks the anchor.
Ref<Object> BattleActor::FindCostumeAnchor(CostumeType type) const
{
    switch (type)
    {
    case CostumeType::WING: return Owner().FindDeep("Bip001 Spine1/Wing");
    case CostumeType::HEAD: return Owner().FindDeep("Bip001 Head/Head");
    case CostumeType::BODY: {
        const Ref<Object> anchor = Owner().FindDeep("Bip001 Spine/Attach_FX");
        return anchor ? anchor : Owner().Find(kBodyHolderName);
    }
    default: return nullptr;
    }
}

void BattleActor::ApplyCostume(const std::shared_ptr<Template>& costume, CostumeType type)
{
    RemoveCostume(type);
    if (!costume)
        return;
    Ref<Object> anchor = FindCostumeAnchor(type);
    if (!anchor && type == CostumeType::BODY)
        anchor = Object::Create(kBodyHolderName, Owner());
    else if (!anchor && type != CostumeType::WING && type != CostumeType::HEAD)
        anchor = Owner();
    if (anchor)
        Attach(*costume, *anchor)->SetLocalScale(Vec3(1));
}

void BattleActor::RemoveCostume(CostumeType type)
{
    if (const Ref<Object> anchor = FindCostumeAnchor(type))
    {
        for (const Ref<Object>& costume : anchor->Children())
            costume->DestroyNow();
    }
}

void BattleActor::ShowSummonEffect()
{
    EventPlayer->ShowHitEvent(BattleStaticResources::GetSummonEffect(), true, false);
}

void BattleActor::ShowReviveEffect()
{
    EventPlayer->ShowHitEvent(BattleStaticResources::GetReviveEffect(), true, false);
}

void BattleActor::ShowFriendAppearEffect()
{
    EventPlayer->ShowHitEvent(BattleStaticResources::GetFriendAppearEffect(), true, false);
}

void BattleActor::ShowArenaAppearEffect()
{
    EventPlayer->ShowHitEvent(BattleStaticResources::GetArenaAppearEffect(), true, true);
}

// Every body of a battle that the view shows is one of its own.
Ref<BattleActor> BattleControllerBase::GetActor() const
{
    return Body().As<BattleActor>();
}
