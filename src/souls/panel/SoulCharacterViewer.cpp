/*
 * Shows one soul's model at a time before its own camera, which draws into a given render target.
 * Each Show clears the previous model and starts a routine that waits a frame, loads the model and
 * places it; a player's soul then gets its weapon and costumes as well. Nothing stops a pending
 * load of such a soul directly: when it wakes, it compares its soul with mSoulData and gives up if
 * they differ. Prototype loads have no such check and are stopped through coLoadCharacter.
 */
#include "souls/panel/SoulCharacterViewer.h"

#include "battle/fighters/ModelUtility.h"
#include "battle/fighters/SoulOutfit.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Template.h"

REGISTER_COMPONENT(SoulCharacterViewer);

namespace
{
using PlayableAnimation::AnimationHash;

constexpr int kGlowingEnchantLevel = 10;
constexpr int kEntranceHash = AnimationHash("emotion");
constexpr int kEntranceFallbackHash = AnimationHash("Attack01");
} // namespace

void SoulCharacterViewer::Describe(Members<SoulCharacterViewer>& m)
{
    m.Field(NAMED(mCharacterPos)).Field(NAMED(mCamera));
}

void SoulCharacterViewer::OnCreate()
{
    sInstance = this;
    // The camera stays off until Place has a model for it to draw.
    mCamera->Owner().SetActive(false);
}

void SoulCharacterViewer::Show(Shared<BaseSoulData> soul, Shared<ProtoData::CostumeItemProto> costume,
                               std::shared_ptr<RenderTarget> texture)
{
    if (!soul)
        return;
    // Hide also clears mSoulData, so the new soul is stored only after it.
    Hide();
    // A prototype's model still on its way would stand beside this one.
    coLoadCharacter.Stop();
    // A null texture keeps the target from an earlier call.
    if (texture)
        mCamera->Target = std::move(texture);
    mSoulData = std::move(soul);
    // A load already waiting for this soul will place it, so a second would put two models there.
    // If A, B and A again are shown while the first load waits, A's load finds A wanted and places
    // it, and B's load gives up.
    if (std::ranges::count(mLoadingSoulData, mSoulData) == 0)
        Start(CoLoadSoul(mSoulData, std::move(costume)));
}

void SoulCharacterViewer::Show(Shared<ProtoData::SoulProto> soul, std::shared_ptr<RenderTarget> texture)
{
    if (!soul)
        return;
    // This leaves mSoulData null, which makes pending loads of the player's souls give up. It
    // stays null while a prototype is shown, so RefreshWeapon, ReloadViewer and Follow do nothing
    // for it.
    Hide();
    if (texture)
        mCamera->Target = std::move(texture);
    coLoadCharacter.Stop();
    coLoadCharacter = Start(CoLoadPrototype(std::move(soul)));
}

void SoulCharacterViewer::Hide()
{
    if (mLoadedSoul)
    {
        mLoadedSoul->Owner().Destroy();
        mLoadedSoul = nullptr;
        // The target keeps its last picture once the camera is off, so it is wiped along with the
        // model.
        if (mCamera->Target)
            mCamera->Target->Clear();
    }
    mCamera->Owner().SetActive(false);
    mSoulData = nullptr;
}

Routine SoulCharacterViewer::CoLoadSoul(Shared<BaseSoulData> soul, Shared<ProtoData::CostumeItemProto> costume)
{
    mLoadingSoulData.push_back(soul);
    // The models come with the game's own bundles, so a frame's wait stands for the load.
    co_await NextFrame();
    // Taken off the list before the check below, so that a load that gives up does not block a
    // later one for the same soul.
    std::erase(mLoadingSoulData, soul);
    if (mSoulData != soul)
        co_return;
    // A full costume being tried on replaces the whole model, so its template is loaded in place
    // of the soul's own. The other kinds are attached as parts by SetupAllCostumes.
    const bool fullPreview = costume && costume->SubType == Enumerations::CostumeType::FULL;
    const std::string model = fullPreview ? costume->TemplateName : soul->GetTemplateNameWithCostume();
    Place(BattleUtility::LoadSoulModel(*soul->Proto(), model, mCharacterPos->Position(), mCharacterPos->Rotation()));
    // Weapon and costumes go onto the placed actor, so both calls have to follow Place; without a
    // model they return at once.
    RefreshWeapon(false);
    SetupAllCostumes(costume);
}

Routine SoulCharacterViewer::CoLoadPrototype(Shared<ProtoData::SoulProto> soul)
{
    co_await NextFrame();
    Place(
        BattleUtility::LoadSoulModel(*soul, soul->sResourceName, mCharacterPos->Position(), mCharacterPos->Rotation()));
}

void SoulCharacterViewer::Place(Ref<Object> model)
{
    model->SetParent(Owner(), true);
    mLoadedSoul = model->Get<BattleActor>();
    mCamera->Owner().SetActive(true);
    mLoadedSoul->SetFireEvents(false);
    mLoadedSoul->SetLobbyIdle(this);
    // Not every model has the entrance animation; those without it play the attack instead.
    const bool hasEntrance = mLoadedSoul->Animator->DefaultLayer.HasAnimation(kEntranceHash);
    mLoadedSoul->SetAnimation(hasEntrance ? kEntranceHash : kEntranceFallbackHash);
}

// Without a weapon in slot 0, or if its prototype is not equipment, the soul's default weapon is
// used. The glowing suffix belongs to enchant level 10 exactly: a weapon named X gives X at level
// 9 and X_Glow02 at level 10, unless its id is among those excluded.
std::string SoulCharacterViewer::WeaponModelName(const BaseSoulData& soul)
{
    const Shared<ItemData> weapon = soul.GetEquipItemAtSlot(0);
    const auto proto = weapon ? weapon->ProtoAs<ProtoData::EquipmentItemProto>() : nullptr;
    if (!proto)
        return ModelUtility::WeaponCovert(&soul, soul.Proto()->DefaultWeaponName);
    std::string name = ModelUtility::WeaponCovert(&soul, proto->sTemplateName);
    if (weapon->EnchantLevel == kGlowingEnchantLevel && std::ranges::count(mDecludeEffects, proto->ID) == 0)
        name += "_Glow02";
    return name;
}

void SoulCharacterViewer::RefreshWeapon(bool newWeapon)
{
    if (!mLoadedSoul || !mSoulData)
        return;
    std::string name = WeaponModelName(*mSoulData);
    Shared<Template> model = BundleManager::LoadFromAssetBundle<Template>(BundleNames::Weapon, name);
    // A glowing look that the bundle lacks falls back to the plain one.
    if (!model && name.ends_with("_Glow02"))
        model = BundleManager::LoadFromAssetBundle<Template>(
            BundleNames::Weapon, name.substr(0, name.size() - std::string_view("_Glow02").size()));
    // When neither look can be loaded, the model keeps the weapon it has.
    if (model)
        mLoadedSoul->ApplyItem(model, newWeapon);
}

void SoulCharacterViewer::SetupAllCostumes(const Shared<ProtoData::CostumeItemProto>& costume)
{
    if (!mLoadedSoul || !mSoulData)
        return;
    using enum Enumerations::CostumeType;
    for (int slot = 0; slot < std::ssize(mSoulData->Costumes); ++slot)
    {
        // Costume types are numbered one above the slots, so slot 0 holds type 1 and slot 1 type
        // 2.
        const auto type = static_cast<Enumerations::CostumeType>(slot + 1);
        const Shared<ItemData> worn = mSoulData->GetCostumeItemAtSlot(slot);
        Shared<ProtoData::CostumeItemProto> chosen = worn ? worn->ProtoAs<ProtoData::CostumeItemProto>() : nullptr;
        if (!chosen && costume && costume->SubType == type)
            chosen = costume;
        // A full costume is the body model itself, already chosen in CoLoadSoul, so there is no
        // part to attach.
        if (!chosen || chosen->SubType == FULL)
            continue;
        // The stored option hides worn hats; a hat tried on shows whatever it says.
        if (!costume && chosen->SubType == HEAD && !StoredRecords::Instance().OptionSave.CostumeDisplay)
            continue;
        if (const Shared<Template> model =
                BundleManager::LoadFromAssetBundle<Template>(BundleNames::Costume, chosen->TemplateName))
            mLoadedSoul->ApplyCostume(model, chosen->SubType);
    }
}

void SoulCharacterViewer::RemoveCostume(Enumerations::CostumeType type)
{
    if (mLoadedSoul)
        mLoadedSoul->RemoveCostume(type);
}

void SoulCharacterViewer::ReloadViewer(Shared<ProtoData::CostumeItemProto> costume)
{
    // Skipped during a load, which reads the worn items only when it wakes. Show takes its soul by
    // value, so the one passed here survives Hide clearing mSoulData.
    if (mSoulData && std::ranges::count(mLoadingSoulData, mSoulData) == 0)
        Show(mSoulData, std::move(costume), nullptr);
}

void SoulCharacterViewer::Follow(const Shared<BaseSoulData>& soul)
{
    // Only another record of the same soul is taken over; one with a different ProtoID leaves the
    // viewer as it is.
    if (!mSoulData || !soul || mSoulData == soul || mSoulData->ProtoID != soul->ProtoID)
        return;
    const bool loading = std::ranges::count(mLoadingSoulData, mSoulData) > 0;
    mSoulData = soul;
    // The waiting load holds the old record and will give up on the comparison, so a new one is
    // started. A model already placed stays, and only the record behind it changes.
    if (loading)
        Start(CoLoadSoul(mSoulData, nullptr));
}

void SoulCharacterViewer::Rotate(float amount)
{
    if (!mLoadedSoul)
        return;
    Object& model = mLoadedSoul->Owner();
    // The turn is added to the present one about the vertical axis, in degrees: 10 and then 15
    // leave the model 25 further round.
    model.SetLocalRotation(Math::FromEuler({0, amount, 0}) * model.LocalRotation());
    mLoadedSoul->RefreshLookDirection();
}

void SoulCharacterViewer::OnAnimationEvent(const PlayableAnimation::PlayableAnimationEvent& event,
                                           PlayableAnimation::AnimationEventInfo)
{
    using Type = PlayableAnimation::PlayableAnimationEvent::Type;
    if (event.EventType == Type::Sound)
    {
        const auto& clip = event.SoundEvent.Clip;
        if (StoredRecords::Instance().OptionSave.SoundMutePushEnabled || !clip)
            return;
        // Both arms are void, so this plays the clip if there is a model and leaves the method
        // either way.
        if (!event.SoundEvent.StopWhenAnimationEnd)
            return mLoadedSoul ? mLoadedSoul->EventPlayer->PlayLocalAudioClip(clip) : void();
        if (const auto sound = SoundManager::Instance())
            sound->PlaySoundAtPosition(clip, Owner().Position());
    }
    else if (event.EventType == Type::Effect && !event.EffectEvent.PlayOnEnemy && mLoadedSoul &&
             mLoadedSoul->EventPlayer)
        mLoadedSoul->EventPlayer->HandleEffectEvent(event.EffectEvent, false);
}

void SoulCharacterViewer::OnDefaultAnimationEnd()
{
    // The model may be gone by the time an animation ends, since Hide drops it at any moment.
    if (mLoadedSoul)
        mLoadedSoul->Animator->BaseLayer.ResetAnimation();
}
