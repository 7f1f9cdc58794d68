/*
 * Copies a bone's position onto its own object on each update and turns the object towards a
 * second one, once Setup has supplied both.
 */
#include "battle/view/cameras/CameraBoneReplicator.h"

#include "battle/view/cameras/CameraShaker.h"

REGISTER_COMPONENT(CameraBoneReplicator);

void CameraBoneReplicator::Setup(Ref<Object> lookedAt, Ref<Object> bone)
{
    // The shaker writes the position of this same object, so the two would overwrite each other.
    if (const Ref<CameraShaker> shaker = Get<CameraShaker>())
        shaker->SetEnabled(false);
    mLookTransform = std::move(lookedAt);
    mCameraBone = std::move(bone);
    Sync();
}

void CameraBoneReplicator::Sync()
{
    if (!mCameraBone || !mLookTransform)
        return;
    Owner().SetPosition(mCameraBone->Position());
    Owner().LookAt(mLookTransform->Position());
}
