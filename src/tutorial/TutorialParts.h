#pragma once

#include "engine/ui/UiComponent.h"

class UiParticles;

// The place to touch: it lies over its highlight frame, or over the whole screen without one, and a touch on it moves
// the lesson on.
class TutorialClick : public UiComponent
{
public:
    static void Describe(Members<TutorialClick>& m);

    void EnableClick();
    void SetPivot(Vec2 pivot);
    void SetHighlight(Ref<UiRect> frame);
    bool CoversScreen() const { return _targetScreen; }
    // The hand that taps the frame, or null.
    Ref<Object> Hand() const;

private:
    void OnCreate() override;
    void OnEnable() override { EnableClick(); }

    // Turns the hand to another corner of the frame where it would leave the screen by the left or the top.
    void PointTheHand();

    bool _targetScreen = false;
    Ref<UiRect> _trans;
    Ref<UiRect> mHand;
};

// The glow that draws the eye to the place to touch.
class TutorialEffectCanvas : public UiComponent
{
public:
    static void Describe(Members<TutorialEffectCanvas>& m);

    void ShowClickParticle(Vec2 screenPosition);

private:
    Ref<UiParticles> mParticle;
};

// A hint arrow that goes as soon as the player touches anything.
class TutorialArrow : public Component
{
public:
    static void Describe(Members<TutorialArrow>& m) {}

private:
    void OnUpdate() override;
};
