#pragma once

#include "engine/ui/UiComponent.h"

// Fades or locks its object and everything below it.
class InputGroup : public UiComponent
{
public:
    static void Describe(Members<InputGroup>& m);

    // Whether the groups on and above the object leave its controls usable.
    static bool AllowsInteraction(const Object& object);

    float Alpha = 1;
    // When false, controls still stop touches but do nothing.
    bool Interactable = true;
    // When false, touches pass through.
    bool BlocksTouches = true;
    bool IgnoreParents = false;
};
