#include "core/assets/PatchPresenter.h"

#include "engine/runtime/Unfinished.h"

std::shared_ptr<PatchPresenter>& PatchPresenter::Current()
{
    static auto sCurrent = std::make_shared<PatchPresenter>();
    return sCurrent;
}

RoutineOf<bool> PatchPresenter::Ask(PatchQuestion)
{
    Unfinished("patch popup");
    co_await RealSeconds(1);
    co_return true;
}

void PatchPresenter::OpenPuzzle()
{
    Unfinished("block puzzle");
}

Routine PatchPresenter::FinishPuzzle()
{
    Unfinished("block puzzle exit");
    co_return;
}
