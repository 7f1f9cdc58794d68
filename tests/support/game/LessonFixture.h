#pragma once

#include "core/state/Lessons.h"
#include "shell/lobby/LobbyOpeners.h"
#include "tests/support/game/LobbyFixture.h"

#include <initializer_list>
#include <string_view>

class TutorialManager;
class UiRect;

// A `LobbyFixture` whose account stands at or just below a feature's level, with the lessons before it seen, and the
// steps that play a lesson by real taps: read its texts, follow its markers, and check that each frame sits on its
// control.
class LessonFixture : public LobbyFixture
{
protected:
    using Target = TUTORIAL_TARGET;
    static constexpr float kBattleLimit = 300;
    // Where a touch that only moves a text on lands: the top of the screen, clear of every frame and marker.
    static constexpr Vec2 kAside{640, 40};
    // How far, in canvas units, a frame may reach beyond the control it stands on, with its glow.
    static constexpr float kFrameReach = 24;

    using LobbyFixture::LobbyFixture;

    static TutorialManager& Lessons();
    static Ref<Component> Home() { return LobbyOpeners::RootPanel(); }

    // Comes back as the account that has played so far, at `level` with `missing` exp to the next, every lesson but
    // `unseen` seen. A sweepable account has the first stage won with three stars, and tickets to sweep it.
    void Arrange(int level, int missing, std::initializer_list<Target> unseen, bool sweepable = false);

    void WaitFor(Target lesson);
    void WaitForTheEnd();
    // Waits for the text, looks at it, and moves it on with a touch aside.
    void Read(std::string_view text, std::string_view shot = {});
    // A text read over a frame that marks a part of the screen and asks for no touch on it.
    void ReadOn(std::string_view text, const Ref<Component>& window, std::string_view control, std::string_view shot);
    // Waits for the text of a step that waits on its marker, checks that the frame sits on the control, and touches
    // the marker.
    void Follow(Target lesson, std::string_view text, const Ref<Component>& window, std::string_view control,
                std::string_view shot);
    // Waits for the lesson's gift, shown as every gift is, looks at it and takes it.
    void TakeTheGift(std::string_view shot);
    // The lesson's last frame holds the control of the window, reaches little beyond it and lies on the screen, and the
    // skip button leaves the control clear.
    void ExpectFramed(const Ref<Component>& window, std::string_view control);
    // The same for a control found otherwise than by name, such as a list's cell.
    void ExpectFramed(UiRect& part, std::string_view control);

    void OpenTheFirstStage();
    // By real taps: the first chapter's first stage, won. The picture of the level reached is named after the level
    // unless it is given a name.
    void WinTheFirstStage(std::string_view shot = {});
    void SweepTheFirstStage();
    // What an abrupt end leaves: the server's record, the stored progress, and a new login, with no request on its way
    // and no battle to go back to.
    void EndTheGameAndStartAgain();
    // Once the lesson is seen, another login starts no lesson.
    void ExpectNoLessonOnAnotherLogin();
};
