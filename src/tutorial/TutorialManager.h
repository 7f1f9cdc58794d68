#pragma once

#include "core/storage/TutorialTarget.h"
#include "engine/runtime/Routine.h"

#include <functional>

// Decides which lesson is due, and runs it. There are no lessons yet, so none is ever due.
class TutorialManager
{
public:
    static TutorialManager* Instance();

    bool IsTutorialRunning() const { return false; }
    bool CheckTutorialAvailable(TUTORIAL_TARGET target) const { return false; }
    void StartTutorial(TUTORIAL_TARGET target);
    // Records the lesson as done on the server.
    Routine SaveToServer(TUTORIAL_TARGET target);

    // The running lesson checks for further ones itself, in place of the stage result.
    bool IsDelayShowPopupCheck = false;
    bool IsFirstGetSoul = false;
    // Runs when the running lesson ends.
    std::function<void()> EndAction;
};
