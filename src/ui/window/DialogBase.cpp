/*
 * Shows or hides a part of a window by switching its drawing layer and its behaviours together,
 * starting hidden.
 */
#include "ui/window/DialogBase.h"

#include "engine/ui/DrawLayer.h"
#include "engine/ui/UiRect.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(SimpleDialog);

void DialogBase::OnCreate()
{
    CanvasBehaviour::OnCreate();
    SetActiveCanvas(false);
    // Set after the first hide, so that creating a dialog does not play its closing sound.
    mSetup = true;
    // Unlocked during a block, it would otherwise stay dead after it.
    WindowManager::Unblocked().Subscribe(this, &DialogBase::RefreshLockState);
}

void DialogBase::SetActiveCanvas(bool active)
{
    Owner().SetActive(true);
    if (mSetup)
        PlayOpenOrCloseSound(active);
    canvas().SetEnabled(active);
    SetEnabled(active);
    if (active)
        Get<UiRect>()->RebuildLayout();
}

void SimpleDialog::Describe(Members<SimpleDialog>& m)
{
    m.Base<DialogBase>().Action(NAMED(Open)).Action(NAMED(Close));
}
