#pragma once

#include "engine/drive/ScreenReader.h"
#include "engine/gfx/Bitmap.h"
#include "engine/platform/Input.h"
#include "engine/runtime/DateTime.h"

#include <fmt/format.h>

// Something that the driver waited for did not happen. The message ends with the visible tree.
class DriveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Plays the running program as a person would, through input events alone. Frames have a fixed length and run as
// fast as they can, the wall clock follows them, and nothing is drawn but the pictures asked for.
//
// ScreenReader describes targets. Points are screen pixels from the top left, as in a screenshot.
class Driver
{
public:
    static constexpr float kFrameSeconds = 1 / 30.f;
    // How long a wait lasts unless told otherwise, in the program's own time.
    static constexpr float kTimeLimit = 30;

    struct Options
    {
        int Width = 1280;
        int Height = 720;
        std::uint64_t Seed = 1;
        // Where the wall clock starts, in UTC; otherwise it goes on from what it shows.
        std::optional<DateTime> Clock;
    };

    Driver() : Driver(Options{}) {}
    explicit Driver(const Options& options);

    // The target that stands for a text.
    static std::string Text(std::string_view text) { return fmt::format("\"{}\"", text); }

    // A frame first waits, in real time, for the HTTP transfers in flight. Once the program has asked to quit, the
    // frame in which it asked is the last: the components hear of the quit, as at the end of the real loop, and no
    // frame runs after it.
    void RunFrames(int count = 1);
    bool HasQuit() const { return mHasQuit; }
    void RunSeconds(float seconds);
    // These throw a `DriveError` at the time limit.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, float limit = kTimeLimit);
    void Wait(std::string_view target, float limit = kTimeLimit);
    void WaitUntilGone(std::string_view target, float limit = kTimeLimit);

    bool IsVisible(std::string_view target) const;
    // Waits for the target, and gives its text or the texts below it.
    std::string Read(std::string_view target);
    // Waits for the target to show and, briefly, for it to be at rest, uncovered and unlocked; gives its middle.
    Vec2 Locate(std::string_view target);

    void Tap(std::string_view target) { Tap(Locate(target)); }
    void Tap(Vec2 point);
    void Hold(Vec2 point, float seconds);
    // Rests before letting go, so that nothing is flung.
    void Drag(Vec2 from, Vec2 to);
    void Press(Vec2 point);
    void MoveTo(Vec2 point);
    void Release();
    // Positive notches scroll down, or to the right.
    void Scroll(Vec2 point, float notches);
    // Scrolls a list to its end and back until the target shows in it.
    void ScrollTo(std::string_view list, std::string_view target);

    void Type(std::string_view text);
    // Empties the field that has the keyboard.
    void ClearText();
    void PressKey(Key key);
    void Back() { PressKey(Key::Back); }
    void Resize(int width, int height);

    Bitmap Screenshot();
    std::string Tree() const { return ScreenReader().Tree(); }
    [[noreturn]] void Fail(std::string_view problem) const;

    // For whatever else must be waited for in real time, such as a socket.
    Event<> BeforeFrame;

private:
    void AwaitTransfers();

    Vec2 mPointer{0};
    bool mIsTransferStalled = false;
    bool mHasQuit = false;
};
