/*
 * While on the ground, the shadow takes its parent's x and z in each late update but keeps its own
 * height.
 */
#include "battle/view/actors/ModelParts.h"

REGISTER_COMPONENT(ShadowComponent);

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
