#pragma once

#include "engine/ui/Selectable.h"

// A control that raises an event when it is tapped.
class Button : public Selectable
{
public:
    static void Describe(Members<Button>& m);

    void OnPointerClick(const PointerEvent& event) override;

    Event<> Clicked;
};
