#pragma once

#include "engine/scene/Object.h"

// The selection mark of a slot and, if it has one, its plus mark. Both start hidden.
class SlotBackground : public Component
{
public:
    static void Describe(Members<SlotBackground>& m);

    void ShowSelectedMark(bool show) { mObj_Select->SetActive(show); }
    void ShowPlusMark(bool show);
    bool IsSelected() const { return mObj_Select && mObj_Select->IsActive(); }
    bool IsPlusMark() const { return mObj_Plus && mObj_Plus->IsActive(); }

private:
    // Not on creation: a slot that is filled while inactive would lose its marks when it first shows.
    void OnMembersChanged() override;

    Ref<Object> mObj_Select;
    Ref<Object> mObj_Plus;
};
