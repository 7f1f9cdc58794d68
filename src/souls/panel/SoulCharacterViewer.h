#pragma once

#include "battle/fighters/PlayableAnimationEvent.h"
#include "core/state/BaseSoulData.h"
#include "engine/scene/Object.h"

class BattleActor;
class Camera;
class RenderTarget;

// The one stage on which the lobby's screens show a soul's model, drawn into a picture with a clear background. It
// dresses the model in the soul's weapon and costumes, or in a costume to preview.
class SoulCharacterViewer : public Component, public PlayableAnimation::IPlayableAnimationEventReceiver
{
public:
    // Fully enchanted weapons that keep their plain look.
    static constexpr std::array mDecludeEffects{101025, 101026, 101027, 101028, 101029, 101030, 101031, 101032};

    static void Describe(Members<SoulCharacterViewer>& m);
    // Null in a scene without one.
    static Ref<SoulCharacterViewer> Instance() { return sInstance; }

    // A null texture keeps the picture drawn into before.
    void Show(Shared<BaseSoulData> soul, Shared<ProtoData::CostumeItemProto> costume,
              std::shared_ptr<RenderTarget> texture);
    // A soul that the player need not own, as its record shows it.
    void Show(Shared<ProtoData::SoulProto> soul, std::shared_ptr<RenderTarget> texture);
    void Hide();
    void ReloadViewer(Shared<ProtoData::CostumeItemProto> costume);
    // Takes up the record that a merge has put in place of the shown soul's; a model on its way is loaded for it.
    void Follow(const Shared<BaseSoulData>& soul);
    void RefreshWeapon(bool newWeapon);
    void SetupAllCostumes(const Shared<ProtoData::CostumeItemProto>& costume);
    void RemoveCostume(Enumerations::CostumeType type);
    void Rotate(float amount);

    const Shared<BaseSoulData>& ShownSoul() const { return mSoulData; }
    // The model now shown, or null.
    Ref<BattleActor> Model() const { return mLoadedSoul; }
    // The weapon's model name that the model wears, for the soul shown.
    static std::string WeaponModelName(const BaseSoulData& soul);

    void OnAnimationEvent(const PlayableAnimation::PlayableAnimationEvent& event,
                          PlayableAnimation::AnimationEventInfo info) override;
    void OnDefaultAnimationStart() override {}
    void OnDefaultAnimationEnd() override;

private:
    void OnCreate() override;
    Routine CoLoadSoul(Shared<BaseSoulData> soul, Shared<ProtoData::CostumeItemProto> costume);
    Routine CoLoadPrototype(Shared<ProtoData::SoulProto> soul);
    void Place(Ref<Object> model);

    static inline Ref<SoulCharacterViewer> sInstance;

    Ref<Object> mCharacterPos;
    Ref<Camera> mCamera;
    Ref<BattleActor> mLoadedSoul;
    Shared<BaseSoulData> mSoulData;
    std::vector<Shared<BaseSoulData>> mLoadingSoulData;
    RoutineHandle coLoadCharacter;
};
