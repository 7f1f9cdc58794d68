#pragma once

#include "engine/runtime/Math.h"
#include "engine/runtime/Ref.h"

class Object;

// What one finger, or the mouse, is doing. Positions are screen pixels from the bottom left.
struct PointerEvent
{
    int PointerId = 0;
    Vec2 Position{0};
    // Since the last frame.
    Vec2 Delta{0};
    Vec2 PressPosition{0};
    Vec2 Wheel{0};
    // The topmost object that stops touches at the position.
    Ref<Object> Over;
    bool IsDragging = false;
};

// A component implements these to hear of the pointer. An event goes to the touched object, or else to its nearest
// ancestor, that has an enabled handler of its kind. A press or drag handler makes its whole rectangle touchable.

class PressHandler
{
public:
    virtual void OnPointerDown(const PointerEvent& event) {}
    // Also when a drag of another object takes the pointer away.
    virtual void OnPointerUp(const PointerEvent& event) {}
    // After `OnPointerUp`, when the pointer was lifted over the object that it pressed.
    virtual void OnPointerClick(const PointerEvent& event) {}

protected:
    ~PressHandler() = default;
};

// These reach every ancestor of the touched object. Lifting the pointer is an exit.
class HoverHandler
{
public:
    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}

protected:
    ~HoverHandler() = default;
};

class DragHandler
{
public:
    // On the press that a drag may follow.
    virtual void OnPotentialDrag(const PointerEvent& event) {}
    // Declining offers the drag to the handlers further up; it comes back if they all decline.
    virtual bool WantsDrag(const PointerEvent& event) { return true; }
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}

protected:
    ~DragHandler() = default;
};

class WheelHandler
{
public:
    virtual void OnWheel(const PointerEvent& event) = 0;

protected:
    ~WheelHandler() = default;
};
