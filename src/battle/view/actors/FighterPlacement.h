#pragma once

#include "engine/scene/Object.h"

struct BaseSoulData;
class RaidBossController;

// Where the sides stand on the field, and on which render layers.
namespace BattleUtility
{
int FloorLayer();
int TowerLayer();
void SetLayer(Object& root, int layer, bool recursive);

// For each soul, the number of its spawn point: melee souls take the first ones.
std::vector<int> SortSoulsForPosition(const std::vector<Shared<BaseSoulData>>& souls);
// Each wave's field lies `forwardAmount` fields further along +x.
void SetupFormation(Object& root, bool isPlayer, float forwardAmount);
Vec3 SetupBoundPosition(float forwardAmount);
// Into the field around `collider`.
Vec3 ClampPosition(const Object& collider, Vec3 position, float radius);
// Makes the battle camera take the place of the one that the boss's model carries.
void SetupRaidCamera(Object& cameraRoot, RaidBossController& boss);
} // namespace BattleUtility
