/*
 * Two components that receive pointer hooks and pass the same event, unchanged, to whoever
 * subscribed to the matching member. They store and filter nothing. A relay still counts as a
 * handler, so an object that carries an active one can become the target of a press or drag in
 * place of its ancestors, even when nobody listens.
 */
#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiComponent.h"

// Raises presses as events, which a template can bind.
class PressRelay : public UiComponent, public PressHandler, public HoverHandler
{
public:
    static void Describe(Members<PressRelay>& m);

    void OnPointerDown(const PointerEvent& event) override { Down(event); }
    void OnPointerUp(const PointerEvent& event) override { Up(event); }
    void OnPointerClick(const PointerEvent& event) override { Tapped(event); }
    void OnPointerEnter(const PointerEvent& event) override { Entered(event); }
    void OnPointerExit(const PointerEvent& event) override { Exited(event); }

    Event<const PointerEvent&> Down, Up, Tapped, Entered, Exited;
};

// Raises drags as events, which a template can bind.
class DragRelay : public UiComponent, public DragHandler
{
public:
    static void Describe(Members<DragRelay>& m);

    void OnPotentialDrag(const PointerEvent& event) override { MayDrag(event); }
    void OnBeginDrag(const PointerEvent& event) override { Began(event); }
    void OnDrag(const PointerEvent& event) override { Dragged(event); }
    void OnEndDrag(const PointerEvent& event) override { Ended(event); }

    Event<const PointerEvent&> MayDrag, Began, Dragged, Ended;
};
