#pragma once

#include "battle/fighters/DamageInfo.h"

// A projectile that bounces on from the fighter it has hit.
namespace ChainProjectile
{
// Sends it to a random enemy or to the nearest one it has not met. Does nothing when the hit was not a projectile's.
void Hop(BattleControllerBase& attacker, BattleControllerBase& defender, const Shared<ProtoData::SkillProto>& skill,
         DamageInfo& damage, bool atRandom);
} // namespace ChainProjectile
