#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Shared.h"

class BattleBody;
class BattleControllerBase;
class RandomGenerator;

// What bodies ask of the cameras and the screen. A battle runs just as well when nobody listens.
namespace ActorEvents
{
// With the amount, the duration, and the battle's generator, which the shake draws from as it runs: the seeded battles
// have always drawn the shake in turn with their own chances.
inline Event<Vec3, float, Shared<RandomGenerator>> CameraShakeRequested;
// An enemy hid, or showed itself again.
inline Event<BattleControllerBase&, bool> HudVisibilityChanged;
// The battle is frozen in between: the interface hides, and the camera follows this body and draws only its layer.
inline Event<BattleBody&> SpecialActionStarted;
inline Event<BattleBody&> SpecialActionEnded;
} // namespace ActorEvents
