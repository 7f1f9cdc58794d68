/*
 * Holds the shared presenter, which is null until one is assigned through Current().
 */
#include "core/assets/PatchPresenter.h"

std::shared_ptr<PatchPresenter>& PatchPresenter::Current()
{
    static std::shared_ptr<PatchPresenter> sCurrent;
    return sCurrent;
}
