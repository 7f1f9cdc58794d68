/*
 * An object's controls are usable unless the nearest enabled group that locks or ignores its
 * parents, found by walking upwards from the object itself, is locked.
 */
#include "engine/ui/InputGroup.h"

REGISTER_COMPONENT(InputGroup);

void InputGroup::Describe(Members<InputGroup>& m)
{
    m.Base<UiComponent>().Optional("alpha", &InputGroup::Alpha).Optional("interactable", &InputGroup::Interactable);
    m.Optional("blocksTouches", &InputGroup::BlocksTouches).Optional("ignoreParents", &InputGroup::IgnoreParents);
}

bool InputGroup::AllowsInteraction(const Object& object)
{
    for (const Object* at = &object; at; at = at->Parent())
    {
        const Ref<InputGroup> group = at->Get<InputGroup>();
        // An open group that heeds its parents settles nothing.
        if (group && group->IsEnabled() && (!group->Interactable || group->IgnoreParents))
            return group->Interactable;
    }
    return true;
}
