#pragma once

#include "engine/scene/Object.h"

// The shadow below a model.
class ShadowComponent : public Component
{
public:
    static void Describe(Members<ShadowComponent>& m);

    // Switches the whole object, not just this component.
    void SetShown(bool shown) { Owner().SetActive(shown); }

private:
    void OnLateUpdate() override;

    // It follows the model without tilting or turning.
    bool mOnGround = false;
};

// A child of a model that sits on the model's target, and stays where the last one was.
class TargetFollowBone : public Component
{
public:
    void UpdateTransform(Vec3 position, Quat rotation);
    void UpdateTransform() { UpdateTransform(mLastPosition, mLastRotation); }

private:
    void OnCreate() override { UpdateTransform(Owner().Position(), Owner().Rotation()); }

    Vec3 mLastPosition{0};
    Quat mLastRotation{1, 0, 0, 0};
};
