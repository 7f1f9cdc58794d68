/*
 * Moves the object and remembers the place, so that it can be reapplied later.
 */
#include "battle/fighters/TargetFollowBone.h"

REGISTER_COMPONENT(TargetFollowBone);

void TargetFollowBone::UpdateTransform(Vec3 position, Quat rotation)
{
    Owner().SetPosition(mLastPosition = position);
    Owner().SetRotation(mLastRotation = rotation);
}
