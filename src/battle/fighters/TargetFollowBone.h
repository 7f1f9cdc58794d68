#pragma once

#include "engine/scene/Object.h"

// A child of a model that sits on the model's target, and stays where the last one was: an area around the target.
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
