#pragma once

#include "core/storage/TutorialTarget.h"
#include "engine/scene/Object.h"

#include <functional>

// The lesson in progress, as the screens, the battle and the application root see it. `TutorialManager`, on the
// managers' object, runs the lessons over the screens and is the one implementation.
class Lessons : public Component
{
public:
    // False outside a game with its managers.
    static Ref<Lessons> Instance() { return sCurrent; }

    bool IsTutorialRunning() const { return CurrentTutorialTarget != TUTORIAL_TARGET::NONE; }
    TUTORIAL_TARGET CurrentTutorial() const { return CurrentTutorialTarget; }

    // Whether the lesson may start now. Adds a missing lesson to the server's record with 0, as the record expects.
    virtual bool CheckTutorialAvailable(TUTORIAL_TARGET target) = 0;
    virtual void StartTutorial(TUTORIAL_TARGET target) = 0;
    // Checks, prepares and runs the lesson; the check and the preparation happen within the call, so a second check in
    // the same frame already sees it running.
    virtual Routine CoStartTutorial(TUTORIAL_TARGET target) = 0;
    // Records the lesson as done on the server.
    virtual Routine SaveToServer(TUTORIAL_TARGET target) = 0;
    // Stops the running lesson and hides the overlay.
    virtual void CleanUp() = 0;
    // Lets the running lesson go on to its next step.
    virtual void ToNextStep() = 0;
    // The lesson that the game ended in without its end, which the lobby takes up again before any other; none when
    // there is none, or when it is the opening battle's, which that battle takes up again.
    virtual TUTORIAL_TARGET InterruptedLesson() const = 0;

    TUTORIAL_TARGET CurrentTutorialTarget = TUTORIAL_TARGET::NONE;
    // Set by the sweep result before it starts a lesson; the lesson's first step runs it once.
    std::function<void()> EndAction;
    // Soul popups hold back their follow-ups while a lesson or the stage result is about to show its own.
    bool IsDelayShowPopupCheck = false;
    bool IsFirstGetSoul = false;

protected:
    static inline Ref<Lessons> sCurrent;
};
