#pragma once

#include "engine/ui/UiComponent.h"

class IToolTipElementBase;

// The base of the tooltip views.
class ToolTipBase : public UiComponent
{
public:
    UiRect& RectTrans() const { return GetRect(); }
    // Fills the view from the element that asked for it. The canvas picks the view that reads the element's kind.
    virtual void Fill(const IToolTipElementBase& source) {}
    // Pops in; a view calls it once it is filled.
    void PlayAnimation();

private:
    Routine CoPopIn();
};

// A view that shows only what its template holds.
class ToolTipVip : public ToolTipBase
{
};
