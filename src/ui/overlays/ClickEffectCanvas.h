#pragma once

#include "engine/ui/UiComponent.h"

class UiParticles;

// Plays a small burst wherever the player touches the screen.
class ClickEffectCanvas : public UiComponent
{
public:
    static void Describe(Members<ClickEffectCanvas>& m);

    // In every frame in which a finger is down; it keeps the power-save overlay away.
    static inline Event<> ScreenTouched;

    void ShowClickParticle(Vec2 screenPosition);

private:
    void OnUpdate() override;

    Ref<UiParticles> mClickParticle;
    // A child of the first, so that it moves along.
    Ref<UiParticles> mSecondParticle;
};
