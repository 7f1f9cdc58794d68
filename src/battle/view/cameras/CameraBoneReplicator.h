#pragma once

#include "engine/scene/Object.h"

// Lets the battle camera ride an animated bone of a raid boss.
class CameraBoneReplicator : public Component
{
public:
    void Setup(Ref<Object> lookedAt, Ref<Object> bone);

private:
    void OnUpdate() override { Sync(); }

    void Sync();

    Ref<Object> mLookTransform;
    Ref<Object> mCameraBone;
};
