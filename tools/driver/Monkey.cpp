/*
 * Plays the game at random from a seed and stops at the first sign of trouble. Each action is
 * chosen by weighted chance, carried out through the driver and noted; then the state of the game
 * is checked for a quit, an uncaught error, a missing text or a screen that takes no input. With
 * faults on, some actions also stage a bad answer on the embedded server. The random draws come
 * from one generator, so their number and order decide all that follows. A failure reports the
 * seed, the starting clock and the latest actions.
 */
#include "tools/driver/Monkey.h"

#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "tools/driver/Launch.h"

#include "engine/drive/DriveScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"
#include "ui/window/WindowManager.h"

#include <random>
#include <unordered_map>

namespace
{
// In unscaled time, so a game that has paused or slowed its own time still runs into the limit.
constexpr float kStuckSeconds = 60;
constexpr size_t kActionsShown = 40;
// The chance, out of a hundred, that an action is followed by a staged fault.
constexpr int kFaultPercent = 3;
// Here a screen without controls does not count as stuck.
constexpr std::string_view kBattleScene = "BattleScene";

// What a player might type, tags and scripts that shaping finds hard included.
constexpr std::string_view kTexts[] = {"Ada",
                                       "",
                                       "a very long name that no field should take whole",
                                       "12345",
                                       "<b>bold</b> <color=#ff0000>",
                                       "مرحبا بالعالم",
                                       "こんにちは",
                                       "🙂🙂🙂",
                                       "'; DROP TABLE users; --",
                                       "%s %n {0}",
                                       "\t \n"};

// One play-through: the generator, the notes for a failure report and the tallies that are handed
// out at the end. It keeps a reference to the driver, which must outlive it.
class RandomPlayer
{
public:
    // The clock is noted before the first action, because a replay has to begin from that time.
    RandomPlayer(Driver& driver, std::uint64_t seed, bool faults)
        : mDriver(driver), mRandom(seed), mSeed(seed), mFaults(faults), mStart(DateTime::UtcNow())
    {
    }

    void Act(int number)
    {
        // Only errors that this action adds count against it, not those from before it.
        const size_t uncaught = Log::UncaughtCount();
        std::string action = IsQuitAsked() ? DeclineQuit() : Choose();
        // Without faults the left side spares the draw, so one seed plays differently with faults
        // and without. The fault is staged after the action and so meets a later request.
        if (mFaults && Between(0, 99) < kFaultPercent)
            action += StageFault();
        // Noted before the checks, so that a failure report includes the action that led to it.
        // Beyond 40 notes the oldest is dropped.
        mRecent.push_back(fmt::format("{}: {}", number, action));
        if (mRecent.size() > kActionsShown)
            mRecent.erase(mRecent.begin());

        // Comes before the count below: if action 5 ends the program, 4 have been played.
        if (mDriver.HasQuit())
            Fail(fmt::format("the program quit during action {}, so only {} actions were played in a running game",
                             number, number - 1));
        ++Played;
        if (Log::UncaughtCount() > uncaught)
            Fail("an error went uncaught");
        const ScreenReader screen;
        if (screen.Find(Driver::Text("Key not Found")))
            Fail("\"Key not Found\" shows");
        const std::string& scene = Scenes::Active().Name();
        if (std::ranges::find(Visited, scene) == Visited.end())
            Visited.push_back(scene);
        const Ref<WindowManager> windows = WindowManager::Instance();
        const Ref<WindowBase> upmost = windows ? windows->Upmost() : nullptr;
        // A window counts under its template's name, so "Shop(Clone)" adds to "Shop". With no
        // window open the scene's name is used.
        ++Windows[upmost ? Strings::Replace(upmost->Owner().Name(), "(Clone)", "") : scene];
        const bool takesInput = !screen.Controls().empty() || scene == kBattleScene;
        const float now = Time::UnscaledNow();
        // The first screen without input starts the clock, and one that takes input clears it. If
        // it starts at 100, a check at 160 passes and one at 161 fails.
        if (takesInput || !mStuckSince)
            mStuckSince = takesInput ? std::optional<float>() : now;
        else if (now - *mStuckSince > kStuckSeconds)
            Fail(fmt::format("nothing has taken input for {:.0f} seconds, with game time at {}x,", now - *mStuckSince,
                             Time::Scale()));
    }

    // The scenes, in the order of their first visit.
    std::vector<std::string> Visited;
    // How many actions ended with each window on top.
    std::map<std::string, int> Windows;
    // Declined quit questions are included, as they are actions too.
    int Played = 0;
    int QuitsDeclined = 0;

private:
    // Both ends are included, so Between(0, 99) has a hundred outcomes; low must not exceed high.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

    // An element of a container that is not empty.
    template <class Container>
    auto& AnyOf(Container& elements)
    {
        return elements[Between(0, static_cast<int>(std::size(elements)) - 1)];
    }

    // Needs the embedded server, as Server() throws otherwise. The path is drawn from the requests
    // received so far, so one that was asked for often is likelier to be hit. Before the first
    // request there is nothing to spoil, and the note stays empty.
    std::string StageFault()
    {
        const std::vector<DevServer::HttpQuery> received = Launch::Current().Server().Received();
        if (received.empty())
            return "";
        const std::string& path = AnyOf(received).Path;
        DevServer::Fault fault{.What = DevServer::Fault::Drop};
        // The four kinds are equally likely. Case 0 keeps the dropped connection set above, and 3
        // falls to the default.
        switch (Between(0, 3))
        {
        case 0: break;
        case 1: fault = {.What = DevServer::Fault::Delay, .Milliseconds = Between(100, 3000)}; break;
        case 2: fault = {.What = DevServer::Fault::HttpError, .Status = 503}; break;
        default: fault = {.What = DevServer::Fault::Garbage, .Text = "not an answer"}; break;
        }
        Launch::Current().Server().Stage(path, fault);
        return fmt::format(", then a fault of kind {} on {}", static_cast<int>(fault.What), path);
    }

    // Whether the game asks whether to quit. Its yes would end the program, and every action after it would play
    // against nothing, so the monkey only ever answers no. The question is a popup, and popups show only once the
    // string table is there.
    bool IsQuitAsked() const
    {
        // The popup test comes first, so the string table is not asked before popups can show.
        const Ref<WindowManager> windows = WindowManager::Instance();
        const Ref<WindowBase> upmost = windows ? windows->Upmost() : nullptr;
        return upmost && upmost->WindowType() == WindowBase::Type::Popup &&
               mDriver.IsVisible(Driver::Text(StringTable::GetString(StringConstants::DIALOG_QUIT_GAME)));
    }

    std::string DeclineQuit()
    {
        ++QuitsDeclined;
        const std::optional<ScreenReader::Sighting> no =
            ScreenReader().Find(Driver::Text(StringTable::GetString(StringConstants::CANCEL)));
        // Half the time the back key answers, and also whenever the button is missing or covered.
        // The draw stands first so that it is made in each case, whatever the screen shows.
        if (Between(0, 1) == 0 || !no || !no->IsReachable())
        {
            mDriver.Back();
            return "back (the quit question)";
        }
        const Vec2 middle = no->Area.Center();
        // Sightings and taps measure height from opposite edges, so y is turned over: on a screen
        // 720 high, a middle at 100 is tapped at 620.
        const Vec2 point(middle.x, Screen::Instance().Height() - middle.y);
        mDriver.Tap(point);
        return fmt::format("tap {:.0f} {:.0f} (no to the quit question)", point.x, point.y);
    }

    std::string Choose()
    {
        // Out of a hundred rolls, 45 tap a control, 10 tap any point, 10 drag, 8 go back, 8 type,
        // 14 wait and 5 lose the focus.
        const int roll = Between(0, 99);
        if (roll < 45)
            return TapControl();
        if (roll < 55)
        {
            const Vec2 point = AnyPoint();
            mDriver.Tap(point);
            return fmt::format("tap {:.0f} {:.0f}", point.x, point.y);
        }
        if (roll < 65)
        {
            const Vec2 from = AnyPoint(), to = AnyPoint();
            mDriver.Drag(from, to);
            return fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", from.x, from.y, to.x, to.y);
        }
        if (roll < 73)
        {
            mDriver.Back();
            return "back";
        }
        // With no text field active these rolls fall through to the wait below: a 76 then waits
        // instead of typing.
        if (roll < 81 && Input::Instance().IsTextInputActive())
        {
            const std::string_view text = AnyOf(kTexts);
            mDriver.Type(text);
            return fmt::format("type {}", text);
        }
        if (roll < 95)
        {
            // Rolls under 94 wait 0.1 to 3 seconds; 94 alone waits 5 to 20, long enough for slower
            // things to happen.
            const float seconds = roll < 94 ? Between(1, 30) / 10.f : Between(5, 20);
            mDriver.RunSeconds(seconds);
            return fmt::format("seconds {}", seconds);
        }
        // Time passes while the focus is away, and the frames after its return let the game react
        // before the checks.
        Application::Instance().SetFocused(false);
        mDriver.RunSeconds(Between(1, 20) / 10.f);
        Application::Instance().SetFocused(true);
        mDriver.RunFrames();
        return "focus lost and regained";
    }

    std::string TapControl()
    {
        const std::vector<ScreenReader::Sighting> controls = ScreenReader().Controls();
        if (controls.empty())
        {
            // Waiting lets a loading screen or an animation move on, where a return without it
            // would use up actions in no game time.
            mDriver.RunSeconds(1);
            return "seconds 1 (nothing to tap)";
        }
        // The less a control has been tapped, the likelier it is, so that play spreads over every screen that it can
        // reach rather than circling the first one's busiest buttons.
        std::vector<double> weights;
        // A control tapped three times weighs 1 / 4 against 1 for a new one, so the new one is
        // four times as likely. Looking up an unknown path enters it with zero taps.
        for (const ScreenReader::Sighting& control : controls)
            weights.push_back(1.0 / (1 + mTaps[PathOf(control)]));
        const ScreenReader::Sighting& control =
            controls[std::discrete_distribution<size_t>(weights.begin(), weights.end())(mRandom)];
        ++mTaps[PathOf(control)];
        const std::string name = control.Found ? control.Found->Name() : "?";
        const Vec2 middle = control.Area.Center();
        const Vec2 point(middle.x, Screen::Instance().Height() - middle.y);
        mDriver.Tap(point);
        return fmt::format("tap {:.0f} {:.0f} ({} \"{}\")", point.x, point.y, name, control.Text);
    }

    static std::string PathOf(const ScreenReader::Sighting& control)
    {
        // Sightings with no object behind them share the empty path, and so one tap count.
        return control.Found ? control.Found->Path() : "";
    }

    Vec2 AnyPoint()
    {
        // The braces fix the order of the two draws, x before y, which a function call's arguments
        // would not; a seed thus gives the same point everywhere.
        return {Between(0, Screen::Instance().Width() - 1), Between(0, Screen::Instance().Height() - 1)};
    }

    // Relies on the driver's Fail not returning, as this function promises the same.
    [[noreturn]] void Fail(const std::string& problem) const
    {
        // The daily popups, and so the actions, follow the date: `--clock` sets it again.
        mDriver.Fail(fmt::format("{} with seed {}{}, from a clock of \"{}\", after these actions:\n  {}", problem,
                                 mSeed, mFaults ? " and faults" : "", mStart.ToString(),
                                 Strings::Join(mRecent, "\n  ")));
    }

    Driver& mDriver;
    std::mt19937_64 mRandom;
    std::uint64_t mSeed = 0;
    bool mFaults = false;
    DateTime mStart;
    std::vector<std::string> mRecent;
    // Empty while something takes input; otherwise the unscaled time at which that was first found
    // not to be so.
    std::optional<float> mStuckSince;
    // By the control's path.
    std::unordered_map<std::string, int> mTaps;
};

// For example, "monkey 200 7 faults" plays 200 actions from seed 7 with faults. The report is
// written only after a full play, since a failure leaves through the driver.
const DriveCommand kMonkey("monkey", "N [SEED [faults]]", [](Driver& driver, DriveArguments& arguments) {
    const auto actions = static_cast<int>(arguments.Number());
    const auto seed = static_cast<std::uint64_t>(arguments.NumberOr(1));
    const std::string faults = arguments.IsEmpty() ? "" : arguments.Word();
    if (!faults.empty() && faults != "faults")
        throw std::invalid_argument("The third word can only be \"faults\"");
    const Monkey::Visits visits = Monkey::Play(driver, actions, seed, !faults.empty());
    arguments.Output << fmt::format("{} actions played in a running game, in {}; the quit question declined {} times\n",
                                    visits.Played, Strings::Join(visits.Scenes, ", "), visits.QuitsDeclined);
    for (const auto& [window, count] : visits.Windows)
        arguments.Output << fmt::format("  {:6} {}\n", count, window);
});
} // namespace

// Actions are numbered from 1, and a count of zero or less plays nothing and returns empty
// tallies. The same seed repeats a play only from the same clock and state of the game.
Monkey::Visits Monkey::Play(Driver& driver, int actions, std::uint64_t seed, bool faults)
{
    RandomPlayer monkey(driver, seed, faults);
    for (int number = 1; number <= actions; ++number)
        monkey.Act(number);
    return {.Scenes = monkey.Visited,
            .Windows = monkey.Windows,
            .Played = monkey.Played,
            .QuitsDeclined = monkey.QuitsDeclined};
}
