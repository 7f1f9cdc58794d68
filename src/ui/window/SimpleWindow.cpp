/*
 * Opens a window by showing and pushing it, and closes it from the back button by removing and
 * hiding it.
 */
#include "ui/window/SimpleWindow.h"

#include "ui/window/UIAnimation.h"

REGISTER_COMPONENT(SimplePanel);
REGISTER_COMPONENT(SimplePopup);

void SimpleWindow::Describe(Members<SimpleWindow>& m)
{
    m.Base<WindowBase>().Action(NAMED(Open)).Action(NAMED(OpenWithAnimation));
}

void SimpleWindow::Open()
{
    SetCanvasVisible(true);
    TrackWindow();
}

Routine SimpleWindow::CoOpenWithAnimation()
{
    SetCanvasVisible(true);
    // Without an animator the handle is empty, and one frame's wait takes the animation's place.
    if (const RoutineHandle animation = InterfaceExtensionMethods::PlayUIAnimation(*this, "In", true))
        co_await animation;
    else
        co_await NextFrame();
    TrackWindow();
}

void SimpleWindow::OnBackButton()
{
    UntrackWindow();
    // Still hides a window that is not on top, which the manager refuses to remove.
    SetCanvasVisible(false);
}

void SimplePanel::Describe(Members<SimplePanel>& m)
{
    m.Base<SimpleWindow>().Action(NAMED(Back));
}

void SimplePopup::Describe(Members<SimplePopup>& m)
{
    m.Base<SimpleWindow>().Action(NAMED(Close));
}
