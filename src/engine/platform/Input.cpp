/*
 * Turns a queue of fed events into one frame's view of pointers, keys, wheel and text. The Feed
 * methods only append to the queue; `BeginFrame`, hooked to the poll phase, clears what lasts a
 * single frame and then applies events from the front until one refuses. That event and everything
 * behind it wait for the next frame, which keeps the order of arrival.
 */
#include "engine/platform/Input.h"

#include "engine/runtime/Frame.h"

#include <algorithm>

namespace
{

const Frame::Hook kBeginFrame(Frame::Phase::Poll, [] { Input::Instance().BeginFrame(); });

// Each key takes the bit of its place in the enum: Back is 1, Enter 2, Tab 4. The 23 keys fit an
// unsigned of 32 bits.
unsigned Bit(Key key)
{
    return 1u << static_cast<unsigned>(key);
}

} // namespace

Input& Input::Instance()
{
    static Input sInstance;
    return sInstance;
}

bool Input::IsPointerPressed() const
{
    return std::ranges::any_of(mPointers, &Pointer::Pressed);
}

bool Input::IsPointerHeld() const
{
    // A pointer lifted in this frame no longer counts, and with no pointers the answer is false.
    return !std::ranges::all_of(mPointers, &Pointer::Released);
}

bool Input::IsPointerReleased() const
{
    return std::ranges::any_of(mPointers, &Pointer::Released);
}

bool Input::IsKeyPressed(Key key) const
{
    return (mPressedKeys & Bit(key)) != 0;
}

bool Input::IsKeyHeld(Key key) const
{
    return (mHeldKeys & Bit(key)) != 0;
}

bool Input::IsKeyReleased(Key key) const
{
    return (mReleasedKeys & Bit(key)) != 0;
}

bool Input::IsKeyTyped(Key key) const
{
    return (mTypedKeys & Bit(key)) != 0;
}

void Input::StartTextInput(Vec2 position)
{
    mTextInputActive = true;
    mTextInputPosition = position;
}

void Input::StopTextInput()
{
    mTextInputActive = false;
    mComposition.clear();
}

void Input::FeedPointerDown(Vec2 position, int id)
{
    mPending.emplace_back(PointerEvent{Motion::Down, id, position});
}

void Input::FeedPointerMove(Vec2 position, int id)
{
    mPending.emplace_back(PointerEvent{Motion::Move, id, position});
}

void Input::FeedPointerUp(Vec2 position, int id)
{
    mPending.emplace_back(PointerEvent{Motion::Up, id, position});
}

void Input::FeedWheel(Vec2 notches)
{
    mPending.emplace_back(WheelEvent{notches});
}

void Input::FeedKeyDown(Key key)
{
    mPending.emplace_back(KeyEvent{key, true});
}

void Input::FeedKeyUp(Key key)
{
    mPending.emplace_back(KeyEvent{key, false});
}

void Input::FeedText(std::string text)
{
    mPending.emplace_back(TextEvent{std::move(text), true});
}

void Input::FeedComposition(std::string text)
{
    mPending.emplace_back(TextEvent{std::move(text), false});
}

void Input::BeginFrame()
{
    std::erase_if(mPointers, [](const Pointer& pointer) { return pointer.Released; });
    for (Pointer& pointer : mPointers)
    {
        pointer.Pressed = false;
        pointer.Delta = Vec2(0);
    }
    // Held keys, the composition and the primary position carry over.
    mDelta = mWheel = Vec2(0);
    mPressedKeys = mReleasedKeys = mTypedKeys = 0;
    mText.clear();

    while (!mPending.empty() && std::visit([this](const auto& event) { return Apply(event); }, mPending.front()))
        mPending.pop_front();
}

bool Input::Apply(const PointerEvent& event)
{
    const auto pointer = std::ranges::find(mPointers, event.Id, &Pointer::Id);
    if (pointer == mPointers.end())
    {
        // A move without a press, such as a hovering mouse, creates no pointer.
        if (event.Kind == Motion::Down)
            mPointers.push_back({.Id = event.Id, .Position = event.Position, .Pressed = true});
    }
    else if (pointer->Pressed || pointer->Released)
    {
        // A press or a release must be seen, and seen where it happened.
        return false;
    }
    else
    {
        // Moves within a frame add up: x from 10 to 15 to 12 gives a delta of 2.
        pointer->Delta += event.Position - pointer->Position;
        pointer->Position = event.Position;
        pointer->Released = event.Kind == Motion::Up;
    }

    if (event.Id == kPrimaryPointer)
    {
        // A press may land far from the last position, and that jump is no movement.
        if (event.Kind != Motion::Down)
            mDelta += event.Position - mPosition;
        mPosition = event.Position;
    }
    return true;
}

bool Input::Apply(const WheelEvent& event)
{
    mWheel += event.Notches;
    return true;
}

bool Input::Apply(const KeyEvent& event)
{
    const unsigned bit = Bit(event.Which);
    // Down, Down, Up of one key fed together take three frames: pressed, repeated, released.
    if (((mTypedKeys | mReleasedKeys) & bit) != 0)
        return false;
    if (!event.Down)
    {
        mReleasedKeys |= mHeldKeys & bit;
        mHeldKeys &= ~bit;
        return true;
    }
    // Editing keys and text get separate frames, since a frame cannot tell which came first.
    if (!mText.empty())
        return false;
    // Reads the held bits before the next line sets them, so a repeat is typed but not pressed.
    mPressedKeys |= ~mHeldKeys & bit;
    mHeldKeys |= bit;
    mTypedKeys |= bit;
    return true;
}

bool Input::Apply(const TextEvent& event)
{
    if (mTypedKeys != 0)
        return false;
    if (event.Committed)
        mText += event.Text;
    // A commit ends the composition, and a newer composition replaces the older whole.
    mComposition = event.Committed ? std::string() : event.Text;
    return true;
}
