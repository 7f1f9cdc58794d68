/*
 * Scales a tooltip view from nothing to full size over a few frames, in unscaled time so that it
 * also runs while the game is paused.
 */
#include "ui/tooltips/ToolTipBase.h"

#include "engine/runtime/Time.h"

REGISTER_COMPONENT(ToolTipVip);

namespace
{
constexpr float kPopInSeconds = 0.05f;
}

void ToolTipBase::PlayAnimation()
{
    // A pop-in still running would set the scale too, and the two would fight.
    StopAllRoutines();
    Start(CoPopIn());
}

Routine ToolTipBase::CoPopIn()
{
    for (float scale = 0; scale < 1; scale += Time::UnscaledDelta() / kPopInSeconds)
    {
        Owner().SetLocalScale(Vec3(scale));
        co_await NextFrame();
    }
    // The loop ends without drawing a scale of 1 or more, so the exact size is set here.
    Owner().SetLocalScale(Vec3(1));
}
