/*
 * Late in each update, turns the owner towards the target's position, if a target is set.
 */
#include "engine/gfx/LookAt.h"

REGISTER_COMPONENT(LookAt);

void LookAt::Describe(Members<LookAt>& m)
{
    m.Base<Component>().Field("target", &LookAt::Target);
}

void LookAt::OnLateUpdate()
{
    if (Target)
        Owner().LookAt(Target->Position());
}
