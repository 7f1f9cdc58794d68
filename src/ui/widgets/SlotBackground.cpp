/*
 * Keeps a slot's two marks as the active states of their objects, and hides both whenever its
 * members change.
 */
#include "ui/widgets/SlotBackground.h"

REGISTER_COMPONENT(SlotBackground);

void SlotBackground::Describe(Members<SlotBackground>& m)
{
    m.Field(NAMED(mObj_Select)).Optional(NAMED(mObj_Plus));
}

void SlotBackground::OnMembersChanged()
{
    // ShowSelectedMark does not test for null itself, unlike ShowPlusMark.
    if (mObj_Select)
        ShowSelectedMark(false);
    ShowPlusMark(false);
}

void SlotBackground::ShowPlusMark(bool show)
{
    if (mObj_Plus)
        mObj_Plus->SetActive(show);
}
