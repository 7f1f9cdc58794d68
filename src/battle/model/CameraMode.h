#pragma once

// What the battle camera does, as the flows and the fighters ask for it; the view's camera animator carries it out.
enum class BattleCameraMode
{
    // The overview of the whole field.
    Default,
    // Frames the fighters.
    Animate,
    // Settles on the last framing.
    Stop,
    FollowTarget,
    // Not a state: asking for it shakes the camera.
    shake
};
