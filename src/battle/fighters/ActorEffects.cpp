/*
 * Runs the dissolve as a single routine that a new start or a cancel stops first, so that two
 * never write the progress at once.
 */
#include "battle/fighters/ActorEffects.h"

#include "engine/runtime/Time.h"

RoutineHandle ActorEffects::ShowDissolve(float duration)
{
    mDissolve.Stop();
    return mDissolve = Start(CoShowDissolveOut(duration));
}

void ActorEffects::CancelDissolve()
{
    std::exchange(mDissolve, nullptr).Stop();
    SetDissolve(0);
}

Routine ActorEffects::CoShowDissolveOut(float duration)
{
    // A duration of 0 or less steps by 1: one frame at 0, then gone.
    for (float progress = 0; progress < 1; progress += duration > 0 ? Time::Delta() / duration : 1)
    {
        SetDissolve(progress);
        co_await NextFrame();
    }
    SetDissolve(1);
}
