/*
 * Carries a window through its life on the stack. It starts hidden with one lock; the manager's
 * focus calls take that lock away and give it back, while visibility is switched separately.
 */
#include "ui/window/WindowBase.h"

#include "engine/ui/DrawLayer.h"
#include "engine/ui/InputGroup.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(RootPanelBase);

void WindowBase::Describe(Members<WindowBase>& m)
{
    m.Base<LockableCanvas>().Action(NAMED(OnBackButton)).Action(NAMED(ToRoot)).Action(NAMED(ToBack));
    m.Optional(NAMED(HoldsBanners));
}

void WindowBase::OnCreate()
{
    CanvasBehaviour::OnCreate();
    SetIgnoreParent(true);
    SetupWindow();
    SetCanvasVisible(false);
    // The first `OnFocusIn` releases this lock: the count goes from 1 to 0 when the window is
    // pushed, and back to 1 when it is covered.
    LockInput();
}

void WindowBase::SetupWindow()
{
    Group().IgnoreParents = true;
}

void WindowBase::SetCanvasVisible(bool active)
{
    canvas().SetEnabled(active);
    SetEnabled(active);
}

void WindowBase::TrackWindow()
{
    WindowManager::Instance()->TrackWindow(*this);
}

void WindowBase::UntrackWindow()
{
    WindowManager::Instance()->UntrackWindow(*this);
}

void WindowBase::ToRoot()
{
    if (!OnToRoot || OnToRoot())
        WindowManager::Instance()->GotoRootPanel();
}

void WindowBase::OnAfterAdd()
{
    Owner().MoveToLastSibling();
    PlayOpenOrCloseSound(true);
}

void WindowBase::OnHiddenByPanel(bool hidden)
{
    // Switches the drawing layer alone, so the behaviours of a covered window stay enabled.
    canvas().SetEnabled(!hidden);
}

void WindowBase::OnBeforeRemove()
{
    SetCanvasVisible(false);
    PlayOpenOrCloseSound(false);
}

void RootPanelBase::OnCreate()
{
    // Does not call the base's `OnCreate`, which would hide the panel.
    RefreshCanvasBehaviourHierarchy();
    SetupWindow();
    LockInput();
}
