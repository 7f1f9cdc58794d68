#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerEvent.h"

struct Pointer;

// Turns each frame's input into pointer events.
class PointerRouter
{
public:
    static PointerRouter& Instance();

    // The frontmost object that stops touches at a screen position, or none.
    Ref<Object> ObjectAt(Vec2 position);
    bool IsOverInterface(Vec2 position) { return static_cast<bool>(ObjectAt(position)); }

    // Runs by itself in each frame.
    void Dispatch();

    // While false, no new touch reaches the interface.
    bool Enabled = true;
    // On every press, before any handler, with the touched object if there is one.
    Event<const PointerEvent&> Pressed;

private:
    struct Touch
    {
        PointerEvent State;
        Ref<Object> PressTarget;
        Ref<Object> DragTarget;
        std::vector<Ref<Object>> Entered;
    };

    void Press(const Pointer& pointer);
    void Follow(Touch& touch, const Pointer& pointer);
    void Hover(Touch& touch, Ref<Object> over);
    void BeginDrag(Touch& touch);
    void Release(Touch& touch);
    void TurnWheel(Vec2 position, Vec2 notches);

    std::map<int, Touch> mTouches;
    DrawList mList;
};
