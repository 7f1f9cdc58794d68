#pragma once

#include "engine/runtime/Event.h"

class RaidBossController;
class SoulController;

// What fighters tell, and ask of, the scene around them. A battle runs just as well when nobody listens.
namespace FighterEvents
{
inline Event<SoulController&> SpecialGaugeChanged;
inline Event<SoulController&> NextSkillChanged;
// With the index of the skill whose special icon the soul's slot should show.
inline Event<SoulController&, int> SpecialSkillChosen;
// With the prototype id of a dead soul that has left the field.
inline Event<int> SoulFadedOut;
inline Event<RaidBossController&> RaidBossIntroduced;
} // namespace FighterEvents
