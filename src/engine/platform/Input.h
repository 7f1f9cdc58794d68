#pragma once

#include "engine/runtime/Math.h"

#include <deque>
#include <string>
#include <variant>
#include <vector>

enum class Key
{
    // Escape on a keyboard.
    Back,
    Enter,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Space,
    W,
    A,
    S,
    D,
    Copy,
    Cut,
    Paste,
    SelectAll,
    MouseRight,
    MouseMiddle,
    F10
};

// A finger, or the mouse while its left button is down. Positions are screen pixels from the bottom left.
struct Pointer
{
    int Id = 0;
    Vec2 Position{0};
    Vec2 Delta{0};
    // It went down in this frame.
    bool Pressed = false;
    // It was lifted in this frame, and is gone in the next. Never set together with Pressed.
    bool Released = false;
};

// What the player does in this frame. The window, or a driver, feeds events; each frame takes those that fit in it,
// so a press and release that arrive together count as held for one frame and released in the next.
class Input
{
public:
    // The id of the mouse and of the first finger.
    static constexpr int kPrimaryPointer = 0;

    static Input& Instance();

    const std::vector<Pointer>& Pointers() const { return mPointers; }
    bool IsPointerPressed() const;
    bool IsPointerHeld() const;
    bool IsPointerReleased() const;
    // Where the primary pointer is or last was; the mouse moves it without a button.
    Vec2 PointerPosition() const { return mPosition; }
    Vec2 PointerDelta() const { return mDelta; }
    // Notches turned in this frame; y is positive away from the player.
    Vec2 Wheel() const { return mWheel; }

    bool IsKeyPressed(Key key) const;
    bool IsAnyKeyPressed() const { return mPressedKeys != 0 || !mText.empty(); }
    bool IsKeyHeld(Key key) const;
    bool IsKeyReleased(Key key) const;
    // Pressed in this frame, or repeated by being held.
    bool IsKeyTyped(Key key) const;

    // The text committed in this frame, and the text that an input method is still composing.
    const std::string& Text() const { return mText; }
    const std::string& Composition() const { return mComposition; }
    // Asks for the on-screen keyboard or input method, near a field's bottom left corner in screen pixels.
    void StartTextInput(Vec2 position);
    void StopTextInput();
    bool IsTextInputActive() const { return mTextInputActive; }
    Vec2 TextInputPosition() const { return mTextInputPosition; }

    void FeedPointerDown(Vec2 position, int id = kPrimaryPointer);
    void FeedPointerMove(Vec2 position, int id = kPrimaryPointer);
    void FeedPointerUp(Vec2 position, int id = kPrimaryPointer);
    void FeedWheel(Vec2 notches);
    // Feeding a key that is already down repeats it.
    void FeedKeyDown(Key key);
    void FeedKeyUp(Key key);
    void FeedText(std::string text);
    void FeedComposition(std::string text);
    bool HasPendingEvents() const { return !mPending.empty(); }

    // Runs by itself at the start of every frame.
    void BeginFrame();

private:
    enum class Motion
    {
        Down,
        Move,
        Up
    };
    struct PointerEvent
    {
        Motion Kind;
        int Id;
        Vec2 Position;
    };
    struct WheelEvent
    {
        Vec2 Notches;
    };
    struct KeyEvent
    {
        Key Which;
        bool Down;
    };
    struct TextEvent
    {
        std::string Text;
        bool Committed;
    };

    // Each returns false when the event must wait for the next frame.
    bool Apply(const PointerEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const TextEvent& event);

    std::deque<std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent>> mPending;
    std::vector<Pointer> mPointers;
    Vec2 mPosition{0};
    Vec2 mDelta{0};
    Vec2 mWheel{0};
    unsigned mHeldKeys = 0;
    unsigned mPressedKeys = 0;
    unsigned mReleasedKeys = 0;
    unsigned mTypedKeys = 0;
    std::string mText;
    std::string mComposition;
    bool mTextInputActive = false;
    Vec2 mTextInputPosition{0};
};
