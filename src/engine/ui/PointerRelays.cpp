/*
 * Registers two relay components and binds the names used for their pointer events to the members
 * that hold them.
 */
#include "engine/ui/PointerRelays.h"

REGISTER_COMPONENT(PressRelay);
REGISTER_COMPONENT(DragRelay);

void PressRelay::Describe(Members<PressRelay>& m)
{
    m.Base<UiComponent>().Optional("onDown", &PressRelay::Down).Optional("onUp", &PressRelay::Up);
    m.Optional("onTap", &PressRelay::Tapped);
    m.Optional("onEnter", &PressRelay::Entered).Optional("onExit", &PressRelay::Exited);
}

void DragRelay::Describe(Members<DragRelay>& m)
{
    // Each event is optional, so a relay can be set up for just some.
    m.Base<UiComponent>().Optional("onPotentialDrag", &DragRelay::MayDrag).Optional("onBeginDrag", &DragRelay::Began);
    m.Optional("onDrag", &DragRelay::Dragged).Optional("onEndDrag", &DragRelay::Ended);
}
