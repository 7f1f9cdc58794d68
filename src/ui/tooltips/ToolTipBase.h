#pragma once

#include "engine/ui/UiComponent.h"

// The base of the tooltip views.
class ToolTipBase : public UiComponent
{
public:
    UiRect& RectTrans() const { return GetRect(); }
    // Pops in; a view calls it once it is filled.
    void PlayAnimation();

private:
    Routine CoPopIn();
};

// A view that shows only what its template holds.
class ToolTipVip : public ToolTipBase
{
};
