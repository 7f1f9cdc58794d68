/*
 * Turns the pointers of each frame into calls on the handler components of objects. Dispatch opens
 * a Touch when a pointer is pressed, follows it from frame to frame, and takes it out of the map
 * when it is released. The targets for press and drag are picked at the press by climbing from the
 * touched object to the nearest one with an active handler. Later steps use these stored targets,
 * and only the start of a drag may hand them over.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Frame.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UiRect.h"

namespace
{
// How far a finger may stray and still tap, as a fraction of the screen's height.
constexpr float kDragThreshold = 10.f / 720;

const Frame::Hook kDispatch(Frame::Phase::Input, [] { PointerRouter::Instance().Dispatch(); });

template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Ref<Object>& object)
{
    std::vector<Ref<Handler>> handlers = object ? object->GetAll<Handler>() : std::vector<Ref<Handler>>();
    std::erase_if(handlers,
                  [](const auto& handler) { return !handler.template As<Component>()->IsActiveAndEnabled(); });
    return handlers;
}

template <class Handler>
Ref<Object> NearestWith(Ref<Object> object)
{
    while (object && HandlersOn<Handler>(object).empty())
        object = object->Parent();
    return object;
}

template <class Handler>
void Send(const Ref<Object>& object, void (Handler::*hook)(const PointerEvent&), const PointerEvent& event)
{
    // The list is a snapshot, and code run by an earlier handler may do away with a later one, so
    // each ref is tested just before its call. A null object gives an empty list, which lets
    // callers send to a missing target.
    for (const Ref<Handler>& handler : HandlersOn<Handler>(object))
        if (handler)
            Log::Guard("a pointer handler", handler.TargetEntity(), [&] { ((*handler).*hook)(event); });
}

// Climbs from the object itself to the first one with at least one active handler that wants this
// drag; null if none does.
Ref<Object> WillingToDrag(Ref<Object> object, const PointerEvent& event)
{
    const auto wants = [&](const Ref<DragHandler>& handler) { return handler->WantsDrag(event); };
    while (object && std::ranges::none_of(HandlersOn<DragHandler>(object), wants))
        object = object->Parent();
    return object;
}
} // namespace

PointerRouter& PointerRouter::Instance()
{
    static PointerRouter router;
    return router;
}

Ref<Object> PointerRouter::ObjectAt(Vec2 position)
{
    mList.Refresh();
    const DrawList::Item* hit = mList.HitAt(position);
    return hit ? &hit->Widget->Owner() : nullptr;
}

void PointerRouter::Dispatch()
{
    const Input& input = Input::Instance();
    for (const Pointer& pointer : input.Pointers())
    {
        // A pointer pressed while Enabled is false gets no Touch, so its later moves and release
        // find nothing here. A touch that had begun earlier is still followed to its end.
        if (pointer.Pressed && Enabled)
            Press(pointer);
        else if (const auto found = mTouches.find(pointer.Id); found != mTouches.end())
        {
            Follow(found->second, pointer);
            // The entry leaves the map before the handlers run; the extracted node lives until
            // Release returns.
            if (pointer.Released)
                Release(mTouches.extract(found).mapped());
        }
    }
    if (input.Wheel() != Vec2(0) && Enabled)
        TurnWheel(input.PointerPosition(), input.Wheel());
}

void PointerRouter::Press(const Pointer& pointer)
{
    Touch& touch = mTouches[pointer.Id] = {};
    touch.State = {.PointerId = pointer.Id, .Position = pointer.Position, .PressPosition = pointer.Position};
    // Comes first because it fills in State.Over, which the Pressed listeners and both target
    // searches read.
    Hover(touch, ObjectAt(pointer.Position));
    Pressed(touch.State);

    touch.PressTarget = NearestWith<PressHandler>(touch.State.Over);
    touch.DragTarget = NearestWith<DragHandler>(touch.State.Over);
    Send(touch.PressTarget, &PressHandler::OnPointerDown, touch.State);
    Send(touch.DragTarget, &DragHandler::OnPotentialDrag, touch.State);
}

void PointerRouter::Follow(Touch& touch, const Pointer& pointer)
{
    PointerEvent& state = touch.State;
    state.Delta = pointer.Position - std::exchange(state.Position, pointer.Position);
    Hover(touch, ObjectAt(pointer.Position));
    // A list may hide the cell under the finger; the drag then goes on with the nearest handler above it.
    if (state.IsDragging)
        touch.DragTarget = NearestWith<DragHandler>(touch.DragTarget);
    if (state.Delta == Vec2(0) || !touch.DragTarget)
        return;

    // On a screen 1440 pixels high this is 20 pixels. It is measured from the press and not from
    // the last frame, so a slow drag also gets there. The frame that begins a drag goes on to send
    // its first OnDrag.
    const float threshold = kDragThreshold * Screen::Instance().Size().y;
    if (!state.IsDragging && glm::distance(state.Position, state.PressPosition) >= threshold)
        BeginDrag(touch);
    if (state.IsDragging)
        Send(touch.DragTarget, &DragHandler::OnDrag, state);
}

void PointerRouter::Hover(Touch& touch, Ref<Object> over)
{
    touch.State.Over = over;
    std::vector<Ref<Object>> chain;
    for (; over; over = over->Parent())
        chain.push_back(over);

    // Only the difference between the old and new chains is told. When a finger slides from one
    // button to its neighbour in the same panel, the first exits and the second enters, while the
    // panel hears nothing.
    const std::vector<Ref<Object>> before = std::exchange(touch.Entered, chain);
    for (const Ref<Object>& object : before)
        if (std::ranges::count(chain, object) == 0)
            Send(object, &HoverHandler::OnPointerExit, touch.State);
    for (const Ref<Object>& object : chain)
        if (std::ranges::count(before, object) == 0)
            Send(object, &HoverHandler::OnPointerEnter, touch.State);
}

void PointerRouter::BeginDrag(Touch& touch)
{
    // The nearest drag handler may decline, as a list does for a sideways move, and an ancestor
    // then takes over. That one has not yet heard OnPotentialDrag, so it gets it before
    // OnBeginDrag. If nobody is willing, the first target keeps the drag.
    if (const Ref<Object> willing = WillingToDrag(touch.DragTarget, touch.State);
        willing && willing != touch.DragTarget)
    {
        touch.DragTarget = willing;
        Send(willing, &DragHandler::OnPotentialDrag, touch.State);
    }
    touch.State.IsDragging = true;
    Send(touch.DragTarget, &DragHandler::OnBeginDrag, touch.State);
    // The press ends here without a click, and the cleared target makes the later sends in Release
    // do nothing. An object that is both targets stays pressed and can still be clicked after the
    // drag.
    if (touch.PressTarget != touch.DragTarget)
        Send(std::exchange(touch.PressTarget, nullptr), &PressHandler::OnPointerUp, touch.State);
}

void PointerRouter::Release(Touch& touch)
{
    // Decided before OnPointerUp, whose handlers may change the tree or switch components off.
    const bool isClick = NearestWith<PressHandler>(touch.State.Over) == touch.PressTarget;
    Send(touch.PressTarget, &PressHandler::OnPointerUp, touch.State);
    if (isClick)
        Send(touch.PressTarget, &PressHandler::OnPointerClick, touch.State);
    if (touch.State.IsDragging)
        Send(touch.DragTarget, &DragHandler::OnEndDrag, touch.State);
    Hover(touch, nullptr);
}

void PointerRouter::TurnWheel(Vec2 position, Vec2 notches)
{
    const PointerEvent event{.Position = position, .Wheel = notches, .Over = ObjectAt(position)};
    Send(NearestWith<WheelHandler>(event.Over), &WheelHandler::OnWheel, event);
}
