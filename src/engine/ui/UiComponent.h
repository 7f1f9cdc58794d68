#pragma once

#include "engine/ui/UiRect.h"

// A component that needs a rectangle on its object.
class UiComponent : public Component
{
public:
    static void Describe(Members<UiComponent>& m);

    UiRect& GetRect() const;

private:
    mutable Ref<UiRect> mOwnRect;
};
