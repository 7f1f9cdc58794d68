#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"

// Beside a button: repeats an action, faster and faster, while the button is held.
class UtilButton : public Component, public PressHandler, public HoverHandler
{
public:
    static void Describe(Members<UtilButton>& m);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override { EndPress(); }
    void OnPointerExit(const PointerEvent& event) override { EndPress(); }

    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> whilePointerPressed;

private:
    void OnDisable() override { EndPress(); }
    void EndPress();
    Routine CoRepeat();

    RoutineHandle mRepeat;
};

// Tells a tap from a long press; a touch raises one of the two events at most.
class LongPress : public Component, public PressHandler
{
public:
    static void Describe(Members<LongPress>& m);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void CancelPress() { mPending.Stop(); }

    // In game time.
    float longPressTime = 0;
    Event<> onClick;
    Event<> onLongPress;

private:
    Routine CoLongPress();

    RoutineHandle mPending;
    // The finger was lifted before the time was up.
    bool mWasShort = false;
};
