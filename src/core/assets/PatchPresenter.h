#pragma once

#include "engine/runtime/Routine.h"

#include <string>

// The progress bar and the status line that a patch writes to.
struct PatchProgress
{
    std::function<void(float fraction)> SetBar = [](float) {};
    std::function<void(const std::string& text)> SetStatus = [](const std::string&) {};
};

// A popup of the patch. The texts are string ids.
struct PatchQuestion
{
    int Title = 0;
    int Body = 0;
    // Fills the body's placeholder "Data".
    std::string Data;
    int ConfirmLabel = 0;
    // 0 for a popup with one button.
    int DeclineLabel = 0;
    bool IgnoresBackKey = true;
};

// The windows that a patch needs. The interface layer installs a subclass that opens them.
class PatchPresenter
{
public:
    static std::shared_ptr<PatchPresenter>& Current();

    virtual ~PatchPresenter() = default;

    // True for the confirm button.
    virtual RoutineOf<bool> Ask(PatchQuestion question) = 0;
    // The block puzzle, which the player can play during a large download.
    virtual void OpenPuzzle() = 0;
    // Shows the puzzle's exit button, waits until the player leaves, and destroys the puzzle.
    virtual Routine FinishPuzzle() = 0;
};
