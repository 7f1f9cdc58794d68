#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"

class BattleBody;
class BattleControllerBase;

// What bodies ask of the cameras and the screen. A battle runs just as well when nobody listens.
namespace ActorEvents
{
// With the amount and the duration.
inline Event<Vec3, float> CameraShakeRequested;
// An enemy hid, or showed itself again.
inline Event<BattleControllerBase&, bool> HudVisibilityChanged;
// The battle is frozen in between: the interface hides, and the camera follows this body and draws only its layer.
inline Event<BattleBody&> SpecialActionStarted;
inline Event<BattleBody&> SpecialActionEnded;
} // namespace ActorEvents
