#pragma once

#include "engine/scene/Object.h"

// The shadow below a model.
class ShadowComponent : public Component
{
public:
    static void Describe(Members<ShadowComponent>& m);

    // Switches the whole object, not just this component.
    void SetShown(bool shown) { Owner().SetActive(shown); }
    void SetOnGround(bool onGround) { mOnGround = onGround; }

private:
    void OnLateUpdate() override;

    // It follows the model without tilting or turning.
    bool mOnGround = false;
};
