#pragma once

#include "battle/fighters/BattleBody.h"
#include "core/data/enums/ItemEnums.h"

class Animator;
class Camera;
class ShadowComponent;

// The body of a fighter as the battle shows it: the rules' body on a model, with its shadow, equipment, sounds and a
// boss's staging. In a model viewer it has no fighter and only shows animations and equipment.
class BattleActor : public BattleBody
{
public:
    static constexpr int kEmotionHash = PlayableAnimation::AnimationHash("emotion_idle");

    static void Describe(Members<BattleActor>& m);

    Ref<ShadowComponent> Shadow;
    float HudHeight = 2;
    // The tower's stages lift and shrink such a boss.
    bool InfinityBoss = false;
    // A boss's own staging.
    std::vector<Ref<Camera>> mListBossCamera;
    std::vector<Ref<::Animator>> mListBossAnimator;

    void SetEnable(bool enable) override;
    void SetVisibleRoot(bool visible);
    void SetLobbyIdle(Ref<PlayableAnimation::IPlayableAnimationEventReceiver> viewer);
    void SwitchOffBossStaging() override;
    void StopBossAnimators() override;

    Ref<BattleActor> TargetActor() const { return mTargetActor.As<BattleActor>(); }
    static void ProcessPush(const std::vector<Ref<BattleActor>>& bodies, RandomGenerator& draws);

    void SetHide(bool hide) override;

    // Equipment and effects. Without a template, the weapons or the costume are only taken off.
    void ApplyItem(const std::shared_ptr<Template>& weapon, bool newWeapon) override;
    void ApplyCostume(const std::shared_ptr<Template>& costume, Enumerations::CostumeType type) override;
    // A hat only while the player's option shows costumes.
    bool ShowsCostume(Enumerations::CostumeType type) const override;
    void RemoveCostume(Enumerations::CostumeType type);
    void ShowSummonEffect();
    void ShowReviveEffect() override;
    void ShowFriendAppearEffect();
    void ShowArenaAppearEffect();

protected:
    void OnCreate() override;

    void HandleSound(const PlayableAnimation::SoundEventData& sound) override;
    void PlaySoundHere(const std::shared_ptr<SoundClip>& clip) override;

private:
    Ref<Object> FindCostumeAnchor(Enumerations::CostumeType type) const;

    std::vector<Ref<Object>> mCurrentWeapons;
};
