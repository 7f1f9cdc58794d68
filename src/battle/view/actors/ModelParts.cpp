#include "battle/view/actors/ModelParts.h"

REGISTER_COMPONENT(ShadowComponent);
REGISTER_COMPONENT(TargetFollowBone);

void ShadowComponent::Describe(Members<ShadowComponent>& m)
{
    m.Base<Component>().Optional(NAMED(mOnGround));
}

void ShadowComponent::OnLateUpdate()
{
    if (!mOnGround || !Owner().Parent())
        return;
    const Vec3 parent = Owner().Parent()->Position();
    Owner().SetPosition({parent.x, Owner().Position().y, parent.z});
    Owner().SetRotation({1, 0, 0, 0});
}

void TargetFollowBone::UpdateTransform(Vec3 position, Quat rotation)
{
    Owner().SetPosition(mLastPosition = position);
    Owner().SetRotation(mLastRotation = rotation);
}
