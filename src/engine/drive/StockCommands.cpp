/*
 * Defines drive commands as constants, each made of a name, a usage text and a lambda that reads
 * its arguments and calls the driver. The lambdas capture nothing, so what one command leaves for
 * the next lives in the driver, the clock, the clipboard or the scene. Nothing here uses the
 * constants by name; constructing them, during static initialization, is all that this code does
 * with them. Arguments are taken in the order of the usage text, one after another from the same
 * object.
 */
#include "engine/drive/DriveScript.h"
#include "engine/io/Clipboard.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"

#include <ostream>

namespace
{
// Long enough for whatever has just opened to finish its animation.
constexpr float kSettleSeconds = 0.4f;

const DriveCommand kWait("wait", "TARGET [SECONDS]", [](Driver& driver, DriveArguments& arguments) {
    // Read into a local first: C++ does not fix the order in which a call's arguments are
    // evaluated, so two reads inside one call could swap the target and the number.
    const std::string target = arguments.Word();
    driver.Wait(target, arguments.NumberOr(Driver::kTimeLimit));
});

const DriveCommand kGone("gone", "TARGET [SECONDS]", [](Driver& driver, DriveArguments& arguments) {
    const std::string target = arguments.Word();
    driver.WaitUntilGone(target, arguments.NumberOr(Driver::kTimeLimit));
});

const DriveCommand kSeconds("seconds", "N",
                            [](Driver& driver, DriveArguments& arguments) { driver.RunSeconds(arguments.Number()); });

const DriveCommand kFrames("frames", "N", [](Driver& driver, DriveArguments& arguments) {
    // The cast drops any fraction, so 2.9 runs 2 frames.
    driver.RunFrames(static_cast<int>(arguments.Number()));
});

const DriveCommand kClock("clock", "+SECONDS | YYYY-MM-DD HH:MM:SS", [](Driver&, DriveArguments& arguments) {
    // Takes the rest and not one word, as a date and its time are separated by a space.
    const std::string time = arguments.Rest();
    if (time.starts_with('+'))
        WallClock::Advance(TimeSpan::FromSeconds(Strings::Parse<double>(time)));
    else
        WallClock::Set(DateTime::Parse(time));
});

const DriveCommand kTap("tap", "PLACE",
                        [](Driver& driver, DriveArguments& arguments) { driver.Tap(arguments.Point()); });

const DriveCommand kTapIf("tap-if", "TARGET", [](Driver& driver, DriveArguments& arguments) {
    const std::string target = arguments.Word();
    // Settles before looking, so that a target still on its way in is not missed. A target that is
    // not visible after that is passed over without an error.
    driver.RunSeconds(kSettleSeconds);
    if (driver.IsVisible(target))
        driver.Tap(target);
});

const DriveCommand kHold("hold", "PLACE SECONDS", [](Driver& driver, DriveArguments& arguments) {
    const Vec2 point = arguments.Point();
    driver.Hold(point, arguments.Number());
});

const DriveCommand kDrag("drag", "PLACE PLACE", [](Driver& driver, DriveArguments& arguments) {
    // The start must be read before the end, hence the local.
    const Vec2 from = arguments.Point();
    driver.Drag(from, arguments.Point());
});

const DriveCommand kPress("press", "PLACE",
                          [](Driver& driver, DriveArguments& arguments) { driver.Press(arguments.Point()); });

const DriveCommand kMove("move", "PLACE",
                         [](Driver& driver, DriveArguments& arguments) { driver.MoveTo(arguments.Point()); });

const DriveCommand kRelease("release", "", [](Driver& driver, DriveArguments&) { driver.Release(); });

const DriveCommand kScroll("scroll", "PLACE NOTCHES", [](Driver& driver, DriveArguments& arguments) {
    const Vec2 point = arguments.Point();
    driver.Scroll(point, arguments.Number());
});

const DriveCommand kSeek("seek", "LIST TARGET", [](Driver& driver, DriveArguments& arguments) {
    const std::string list = arguments.Word();
    driver.ScrollTo(list, arguments.Word());
});

const DriveCommand kType("type", "TEXT",
                         [](Driver& driver, DriveArguments& arguments) { driver.Type(arguments.Rest()); });

const DriveCommand kPaste("paste", "TEXT", [](Driver& driver, DriveArguments& arguments) {
    // The clipboard has to hold the text before the key is pressed, since the key carries no text
    // itself.
    Clipboard::SetText(arguments.Rest());
    driver.PressKey(Key::Paste);
});

const DriveCommand kClear("clear", "", [](Driver& driver, DriveArguments&) { driver.ClearText(); });

const DriveCommand kEnter("enter", "", [](Driver& driver, DriveArguments&) { driver.PressKey(Key::Enter); });

const DriveCommand kBack("back", "", [](Driver& driver, DriveArguments&) { driver.Back(); });

const DriveCommand kResize("resize", "WIDTH HEIGHT", [](Driver& driver, DriveArguments& arguments) {
    // Width is read in its own statement so that it cannot trade places with height.
    const auto width = static_cast<int>(arguments.Number());
    driver.Resize(width, static_cast<int>(arguments.Number()));
});

const DriveCommand kScene("scene", "NAME", [](Driver& driver, DriveArguments& arguments) {
    Scenes::Load(arguments.Word());
    // Lets frames run after the load, so that the next command does not act before the scene has
    // had any.
    driver.RunFrames();
});

const DriveCommand kShot("shot", "FILE.png", [](Driver& driver, DriveArguments& arguments) {
    // Keeps opening animations out of the picture.
    driver.RunSeconds(kSettleSeconds);
    driver.Screenshot().SavePng(arguments.Rest());
});

const DriveCommand kRead("read", "TARGET", [](Driver& driver, DriveArguments& arguments) {
    arguments.Output << driver.Read(arguments.Word()) << '\n';
});

// Unlike `read`, adds no line end of its own to the output.
const DriveCommand kTree("tree", "",
                         [](Driver& driver, DriveArguments& arguments) { arguments.Output << driver.Tree(); });
} // namespace
