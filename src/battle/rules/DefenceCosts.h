#pragma once

struct BaseSoulData;

namespace DefenceCosts
{
// What placing the soul costs in tower defence: its class's share and its default grade's.
int TowerDefence(const BaseSoulData& soul);
} // namespace DefenceCosts
