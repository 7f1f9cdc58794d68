#pragma once

#include "battle/fighters/BlendLayerPlayable.h"

#include <functional>

namespace PlayableAnimation
{
// Animates a model on two layers: standing, running and flinching below, and everything it does on top.
class PlayableAnimator : public Component, public IPlayableAnimationEventReceiver
{
public:
    static void Describe(Members<PlayableAnimator>& m);
    // The render layer that the battle camera alone draws during a special skill.
    static int SpecialSkillLayer();
    // The volume of the battle's sounds, which the model's sound takes at each event. The view, which plays them,
    // fills it as the program loads; without it a model's sound keeps its volume.
    static inline std::function<float()> BattleSoundLevel;

    // Call it again after changing the lists.
    void Initialize(int baseHash);
    // Null when the reference names no event.
    const PlayableAnimationEvent* GetEventData(AnimationEventInfo info) const;
    float DeltaTime() const;

    // A short hit stop.
    void ApplyHitBack();
    // Moves the model to the special-skill render layer, or back.
    void SetChangeLayer(bool change);
    // While it directs, the model animates on real time.
    void OnDirectingSkill(bool directing);

    void OnAnimationEvent(const PlayableAnimationEvent& event, AnimationEventInfo info) override;
    void OnDefaultAnimationStart() override;
    void OnDefaultAnimationEnd() override;

    BlendLayerPlayable BaseLayer;
    BlendLayerPlayable DefaultLayer;
    bool ApplyRootMotion = true;
    float AnimationSpeed = 1;
    // Recordings store indexes into these and into their events: add at the end.
    std::vector<PlayableAnimationData> BaseDatas;
    std::vector<PlayableAnimationData> DefaultDatas;
    Ref<IPlayableAnimationEventReceiver> EventReceiver;
    Ref<IPlayableAnimationEventReceiver> EventReceiverViewer;
    bool IsUnscaledTime = false;
    // The render layer before a special skill, or -1.
    int OriLayer = -1;
    // This frame's root motion, which is only ever forward.
    Vec3 RawDeltaPosition{0};

private:
    void OnUpdate() override;

    void ShowLayers();
    void RestoreRenderLayer();
    void RefreshSoundVolume() const;

    Ref<ModelAnimator> mOutput;
};
} // namespace PlayableAnimation
