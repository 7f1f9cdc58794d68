/*
 * Finds the rectangle on its own object at first use and keeps the reference.
 */
#include "engine/ui/UiComponent.h"

void UiComponent::Describe(Members<UiComponent>& m)
{
    m.Base<Component>().Requires<UiRect>();
}

UiRect& UiComponent::GetRect() const
{
    if (!mOwnRect.IsSet())
        mOwnRect = Get<UiRect>();
    return *mOwnRect;
}
