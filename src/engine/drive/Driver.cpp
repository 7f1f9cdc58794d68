/*
 * Steps the program through frames of fixed length and feeds it input between them. Waits,
 * gestures, keys and resizing all advance time through RunFrames, which does nothing more once the
 * program has quit. To find a target, the driver reads the screen afresh between frames, and it
 * flips points between the top-left origin its callers use and the bottom-left one of the input. A
 * wait that runs out throws an error that shows the visible tree.
 */
#include "engine/drive/Driver.h"

#include "engine/gfx/Renderer.h"
#include "engine/io/Http.h"
#include "engine/io/WebOpener.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Frame.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Lifecycle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"

#include <chrono>

namespace
{
// A transfer that takes longer is left to run beside the frames, which then pass in about real time.
constexpr std::chrono::seconds kTransferPatience(10);
// Seconds for which Locate puts up with a target that is covered or locked before it gives the
// point anyway.
constexpr float kReachPatience = 5;
// Seconds after which Locate accepts a target that is still moving, such as one with an endless
// animation.
constexpr float kRestPatience = 1;
// Looking costs more than a frame does, so a long wait looks only now and then.
constexpr int kEagerFrames = 30;
constexpr int kFramesBetweenLooks = 4;
constexpr int kDragFrames = 10;
constexpr int kRestFrames = 8;

int FramesIn(float seconds)
{
    // At 1/30 s a frame, 5 s are 150 frames. The frame length is not exact in binary, so the
    // quotient is rounded rather than cut off.
    return static_cast<int>(std::lround(seconds / Driver::kFrameSeconds));
}

// Between points from the top left and positions from the bottom left, in either direction.
Vec2 Flipped(Vec2 point)
{
    // Applying it twice gives the point back: on a screen 720 high, y 100 becomes 620 and 620
    // becomes 100.
    return {point.x, Screen::Instance().Size().y - point.y};
}
} // namespace

Driver::Driver(const Options& options)
{
    Screen::Instance().SetSize(options.Width, options.Height);
    Random::Seed(options.Seed);
    WallClock::Set(options.Clock.value_or(DateTime::UtcNow()));
    WebOpener::StartRecording();
}

void Driver::RunFrames(int count)
{
    for (int frame = 0; frame < count && !mHasQuit; ++frame)
    {
        // Transfers and other real-time waits come before the clock moves and the frame runs, so
        // that the frame can already deal with what arrived.
        AwaitTransfers();
        BeforeFrame();
        WallClock::Advance(TimeSpan::FromTicks(std::llround(double{kFrameSeconds} * TimeSpan::kTicksPerSecond)));
        // Only a quit that the frame asks for ends the program: a test that starts the game again in its own process
        // has asked for one outside the frames, as it took the old game down.
        const bool wasQuitAsked = Application::Instance().IsQuitRequested();
        Frame::Run(kFrameSeconds);
        if (!wasQuitAsked && Application::Instance().IsQuitRequested())
        {
            mHasQuit = true;
            // Sent just once, as the flag set above ends this loop and keeps later calls from
            // running a frame.
            Lifecycle::SendQuit();
        }
    }
}

void Driver::AwaitTransfers()
{
    if (Http::HasTransfers())
    {
        const auto deadline = std::chrono::steady_clock::now() + kTransferPatience;
        do
            Http::WaitForTransfers(kFrameSeconds);
        while (Http::HasTransfers() && !mIsTransferStalled && std::chrono::steady_clock::now() < deadline);
    }
    // Once the patience has run out, later frames make a single short wait each instead of the
    // full one. The flag falls again when a frame finds no transfer left, so the next one gets the
    // full patience.
    mIsTransferStalled = Http::HasTransfers();
}

void Driver::RunSeconds(float seconds)
{
    RunFrames(FramesIn(seconds));
}

void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what, float limit)
{
    // The condition is tested before any frame runs, so one that already holds costs no time. With
    // a limit of 30 s, or 900 frames, it looks after each of the first 30 frames and then after
    // every fourth. Frames are counted even when a quit keeps them from running, so the wait still
    // ends.
    for (int waited = 0; !condition();)
    {
        if (waited >= FramesIn(limit))
            Fail(fmt::format("Waited {} s in vain for {}", limit, what));
        const int frames = waited < kEagerFrames ? 1 : kFramesBetweenLooks;
        RunFrames(frames);
        waited += frames;
    }
}

void Driver::Wait(std::string_view target, float limit)
{
    WaitUntil([&] { return IsVisible(target); }, target, limit);
}

void Driver::WaitUntilGone(std::string_view target, float limit)
{
    WaitUntil([&] { return !IsVisible(target); }, fmt::format("{} to go", target), limit);
}

bool Driver::IsVisible(std::string_view target) const
{
    return ScreenReader().Find(target).has_value();
}

std::string Driver::Read(std::string_view target)
{
    Wait(target);
    // No frame has run since Wait last looked, so the target is still there and the result can be
    // used untested.
    return ScreenReader().Find(target)->Text;
}

Vec2 Driver::Locate(std::string_view target)
{
    std::optional<Vec2> before;
    for (int waited = 0;; ++waited, RunFrames())
    {
        std::optional<ScreenReader::Sighting> sighting;
        // Each round waits again, because the target may have vanished in the frame between. The
        // lambda leaves its last sighting in the variable outside.
        WaitUntil([&] { return (sighting = ScreenReader().Find(target)).has_value(); }, target);
        // Whole pixels, so that a drift of a fraction of a pixel does not count as movement.
        const Vec2 middle = glm::round(sighting->Area.Center());
        // At rest means the same middle in two rounds running, so even a still target takes one
        // frame. The exchange stands first because it must happen in each round.
        const bool isAtRest = std::exchange(before, middle) == middle || waited >= FramesIn(kRestPatience);
        if (sighting->IsReachable() && isAtRest)
            return Flipped(middle);
        if (waited < FramesIn(kReachPatience))
            continue;
        Log::Warning(sighting->Cover ? fmt::format("{} is covered by {}", target, sighting->Cover->Path())
                                     : fmt::format("{} is disabled or locked", target));
        return Flipped(middle);
    }
}

void Driver::Tap(Vec2 point)
{
    Press(point);
    Release();
}

void Driver::Hold(Vec2 point, float seconds)
{
    Press(point);
    RunSeconds(seconds);
    Release();
}

void Driver::Drag(Vec2 from, Vec2 to)
{
    Press(from);
    MoveTo(to);
    RunFrames(kRestFrames);
    Release();
}

void Driver::Press(Vec2 point)
{
    mPointer = Flipped(point);
    Input::Instance().FeedPointerDown(mPointer);
    // This frame lets the program see the press before a move or a release follows.
    RunFrames();
}

void Driver::MoveTo(Vec2 point)
{
    // The pointer glides from where it last was: from x 0 to x 100 it stops at 10, 20 and so on, a
    // frame at each, and ends exactly on the goal.
    const Vec2 from = std::exchange(mPointer, Flipped(point));
    for (int frame = 1; frame <= kDragFrames; ++frame)
    {
        Input::Instance().FeedPointerMove(glm::mix(from, mPointer, static_cast<float>(frame) / kDragFrames));
        RunFrames();
    }
}

void Driver::Release()
{
    Input::Instance().FeedPointerUp(mPointer);
    RunFrames(2);
}

void Driver::Scroll(Vec2 point, float notches)
{
    mPointer = Flipped(point);
    Input::Instance().FeedPointerMove(mPointer);
    // The wheel counts upward as positive, the callers downward, hence the minus sign.
    Input::Instance().FeedWheel({0, -notches});
    RunFrames(2);
}

void Driver::ScrollTo(std::string_view list, std::string_view target)
{
    const Vec2 point = Locate(list);
    // Locate ran no frame after its last look, so the list is still found here.
    const Ref<ScrollView> view = ScreenReader().Find(list)->Found->GetInChildren<ScrollView>();
    if (!view)
        Fail(fmt::format("{} does not scroll", list));
    const std::string inside = fmt::format("{}/{}", list, target);
    if (IsVisible(inside))
        return;
    // Goes down first, then up. Each direction ends when a scroll leaves the position as it was;
    // `before` starts empty, so at least one scroll is tried each way.
    for (const float direction : {1.f, -1.f})
        for (std::optional<Vec2> before; before != view->NormalizedPosition();)
        {
            before = view->NormalizedPosition();
            Scroll(point, direction);
            // Only its edge has come into view.
            if (IsVisible(inside))
                return Scroll(point, direction);
        }
    Fail(fmt::format("{} has no {}", list, target));
}

void Driver::Type(std::string_view text)
{
    if (!TextInput::Focused())
        Fail("No field has the keyboard");
    Input::Instance().FeedText(std::string(text));
    RunFrames();
}

void Driver::ClearText()
{
    // With the caret behind the last character, one Backspace for each character empties the
    // field.
    PressKey(Key::End);
    const Ref<TextInput> field = TextInput::Focused();
    for (int left = field ? Strings::Length(field->Text()) : 0; left > 0; --left)
        PressKey(Key::Backspace);
}

void Driver::PressKey(Key key)
{
    Input::Instance().FeedKeyDown(key);
    Input::Instance().FeedKeyUp(key);
    RunFrames(2);
}

void Driver::Resize(int width, int height)
{
    Screen::Instance().SetSize(width, height);
    RunFrames(2);
}

Bitmap Driver::Screenshot()
{
    return Renderer::Instance().Screenshot();
}

void Driver::Fail(std::string_view problem) const
{
    throw DriveError(fmt::format("{}. The screen shows:\n{}", problem, Tree()));
}
