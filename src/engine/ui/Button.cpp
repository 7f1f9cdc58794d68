#include "engine/ui/Button.h"

REGISTER_COMPONENT(Button);

void Button::Describe(Members<Button>& m)
{
    m.Base<Selectable>().Optional("onClick", &Button::Clicked);
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (!AcceptsInput())
        return;
    Operated()(*this);
    Clicked();
}
