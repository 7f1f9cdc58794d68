/*
 * Adds the visible side to the rules' body: shadow, weapons, costumes, effects and sounds. Parts
 * are found by the names of the model's objects, so the model's naming decides where things attach
 * and what is hidden. Weapons are remembered in a list and removed through it, whereas costumes
 * are not recorded and are found again under their anchor. Overrides such as SetEnable and SetHide
 * run the base version first and then bring the visuals in line.
 */
#include "battle/view/actors/BattleActor.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/view/actors/BattleStaticResources.h"
#include "battle/view/actors/ModelParts.h"
#include "core/sound/SoundManager.h"
#include "core/storage/StoredRecords.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Visual.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Template.h"

REGISTER_COMPONENT(BattleActor);
// The content names the rules' body; where the battle is shown, each is one of these.
[[maybe_unused]] static const bool kViewBodies = ComponentType::MakeInstead<BattleBody, BattleActor>();

using Enumerations::CostumeType;

namespace
{
constexpr Color kNewWeaponTint{0.39f, 0.73f, 0.91f, 1};
// Holds a body costume on a model that has no anchor for one.
constexpr const char* kBodyHolderName = "Body";
// The point of a figure's model where its bar floats, and the part that keeps its shadow on the ground.
constexpr const char* kHudPointName = "HudPoint";
constexpr const char* kShadowPartName = "Shadow";

// True if the name contains at least one of the words, in any letter case. The words themselves
// must be lower case, because only the name is converted: "Prop_R" becomes "prop_r" and matches
// "prop", but a word "Prop" would match nothing.
bool NameContainsAny(const Object& object, std::initializer_list<std::string_view> words)
{
    const std::string name = Strings::ToLower(object.Name());
    return std::ranges::any_of(words, [&](std::string_view word) { return name.find(word) != name.npos; });
}

// Puts the new instance exactly on its anchor, without offset or rotation, and on the anchor's
// layer. The scale is left alone; ApplyCostume sets it itself.
Ref<Object> Attach(const Template& model, Object& anchor)
{
    const Ref<Object> instance = model.Instantiate(anchor);
    instance->SetLocalPosition(Vec3(0));
    instance->SetLocalRotation({1, 0, 0, 0});
    instance->SetLayerRecursively(anchor.Layer());
    return instance;
}
} // namespace

void BattleActor::Describe(Members<BattleActor>& m)
{
    m.Base<BattleBody>().Optional(NAMED(HudHeight)).Optional(NAMED(InfinityBoss));
    m.Optional(NAMED(mListBossCamera)).Optional(NAMED(mListBossAnimator));
}

void BattleActor::OnCreate()
{
    BattleBody::OnCreate();
    // A model with this point overrides the HudHeight it had before; one without it keeps that
    // value, which is 2 by default.
    if (const Ref<Object> point = Owner().Find(kHudPointName))
        HudHeight = point->LocalPosition().y;
    const Ref<Object> shadow = Owner().Find(kShadowPartName);
    if (shadow && !shadow->Get<ShadowComponent>())
        shadow->Add<ShadowComponent>()->SetOnGround(true);
    // Looked up last so that a component just added to the shadow part is found as well. It stays
    // empty on a model without a shadow.
    Shadow = GetInChildren<ShadowComponent>();
}

void BattleActor::SetEnable(bool enable)
{
    BattleBody::SetEnable(enable);
    SetVisibleRoot(enable);
}

// Goes through the direct children only. One whose name matches is switched as a whole object,
// along with what hangs below it; on the others only their own renderer is switched.
void BattleActor::SetVisibleRoot(bool visible)
{
    for (const Ref<Object>& child : Owner().Children())
    {
        if (NameContainsAny(*child, {"head", "body", "spine", "hand", "face", "prop"}))
            child->SetActive(visible);
        if (const Ref<Visual> renderer = child->Get<Visual>())
            renderer->SetEnabled(visible);
    }
    // The shadow's visual may sit deeper than a direct child, where the loop does not reach it.
    if (const Ref<Visual> shadow = Shadow ? Shadow->GetInChildren<Visual>(true) : nullptr)
        shadow->SetEnabled(visible);
}

void BattleActor::SetLobbyIdle(Ref<IPlayableAnimationEventReceiver> viewer)
{
    // Without this animation the model keeps its current one, and the viewer is not registered as
    // receiver either.
    if (!Animator->BaseLayer.HasAnimation(kEmotionHash))
        return;
    SetAnimator(kEmotionHash);
    Animator->EventReceiverViewer = std::move(viewer);
}

// Stops the animators but leaves their objects in place, unlike SwitchOffBossStaging, which
// deactivates the objects of cameras and animators. Both skip empty entries.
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

void BattleActor::SetHide(bool hide)
{
    BattleBody::SetHide(hide);
    // Only an opponent's shadow follows the hiding. The shadow of a player's fighter stays as it
    // is, as does that of a body without a controller, such as one in a model viewer.
    if (Shadow && Controller && !Controller->IsPlayer)
        Shadow->SetShown(!hide);
}

void BattleActor::ApplyItem(const std::shared_ptr<Template>& weapon, bool newWeapon)
{
    // The exchange empties the list before anything is destroyed, so the list holds only the new
    // weapons afterwards. An entry may already be empty if its object is gone.
    for (const Ref<Object>& worn : std::exchange(mCurrentWeapons, {}))
    {
        if (worn)
            worn->DestroyNow();
    }
    for (const Ref<Object>& child : Owner().Children())
    {
        // Every direct child with "prop" in its name gets its own copy, so a model with two such
        // children carries the weapon twice. Without a template nothing is attached, and the call
        // only disarms.
        if (weapon && NameContainsAny(*child, {"prop"}))
            mCurrentWeapons.push_back(Attach(*weapon, *child));
    }
    // Needed after a removal too, since the set of weapon objects has changed either way; the tint
    // follows once the new ones are known.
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
        // The model's own anchor has priority. Failing that, this finds the holder that
        // ApplyCostume created earlier, so that it is reused and its costume can be removed.
        const Ref<Object> anchor = Owner().FindDeep("Bip001 Spine/Attach_FX");
        return anchor ? anchor : Owner().Find(kBodyHolderName);
    }
    default: return nullptr;
    }
}

void BattleActor::ApplyCostume(const std::shared_ptr<Template>& costume, CostumeType type)
{
    // Happens before the template is checked, which is why an empty template just takes the
    // costume off.
    RemoveCostume(type);
    if (!costume)
        return;
    Ref<Object> anchor = FindCostumeAnchor(type);
    // What happens without an anchor depends on the kind. A BODY costume gets a new holder, WING
    // and HEAD are not shown at all, and other kinds hang directly on the actor's object.
    if (!anchor && type == CostumeType::BODY)
        anchor = Object::Create(kBodyHolderName, Owner());
    else if (!anchor && type != CostumeType::WING && type != CostumeType::HEAD)
        anchor = Owner();
    if (anchor)
        Attach(*costume, *anchor)->SetLocalScale(Vec3(1));
}

bool BattleActor::ShowsCostume(CostumeType type) const
{
    return type != CostumeType::HEAD || StoredRecords::Instance().OptionSave.CostumeDisplay;
}

// Clears everything below the anchor, whoever put it there, so nothing that should survive a
// change of costume may be attached to it.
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

void BattleActor::ProcessPush(const std::vector<Ref<BattleActor>>& bodies, RandomGenerator& draws)
{
    // Builds a separate list of the element type that PushFighters takes; the caller's list is
    // left unchanged.
    PushFighters({bodies.begin(), bodies.end()}, draws);
}

void BattleActor::HandleSound(const PlayableAnimation::SoundEventData& sound)
{
    // The mute option is checked here and not in PlaySoundHere, so a direct call to that method
    // plays regardless of it.
    if (!sound.Clip || StoredRecords::Instance().OptionSave.SoundMutePushEnabled)
        return;
    if (sound.StopWhenAnimationEnd)
        PlaySoundHere(sound.Clip);
    else
        EventPlayer->PlayLocalAudioClip(sound.Clip);
}

void BattleActor::PlaySoundHere(const std::shared_ptr<SoundClip>& clip)
{
    // Without a sound manager the call is silently dropped.
    if (clip && SoundManager::Instance())
        SoundManager::Instance()->PlaySoundAtPosition(clip, Position(), VolumnGroup::Battle);
}

// Every body of a battle that the view shows is one of its own.
Ref<BattleActor> BattleControllerBase::GetActor() const
{
    return Body().As<BattleActor>();
}
