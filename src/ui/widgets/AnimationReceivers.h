#pragma once

#include "core/sound/SoundTypes.h"
#include "engine/scene/Object.h"

class Animator;

// Passes a clip's "up" and "idle" calls on to the figure's own animator.
class SantaAnimationEvent : public Component
{
public:
    static void Describe(Members<SantaAnimationEvent>& m);

    void OnAnimationEvent(const std::string& text);

private:
    Ref<Animator> mSantaAni;
};

// Lets the clips of an animated scene spawn effects and play sounds.
class AddEvent01 : public Component
{
public:
    static void Describe(Members<AddEvent01>& m);

    // The effect at that index of the three lists.
    void Play(int index);
    void PlaySound(EffectSoundType type);
    // An effect by its template's name, where the template puts it.
    void Play02(const std::string& templateName);

private:
    std::vector<Ref<Object>> mListObj;
    std::vector<Vec3> mListeffectPos;
    std::vector<Vec3> mListeffectRotation;
};

// Strips the window logic from everything below it, so that the panels' animations can be viewed.
class UIAnimationPreview : public Component
{
private:
    void OnStart() override;
};
