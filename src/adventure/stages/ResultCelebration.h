#pragma once

#include "engine/scene/Object.h"

namespace Recycling
{
class RecyclingListBase;
}

// How the results of a battle or a sweep celebrate: what was won pops in, one thing after another.
namespace ResultCelebration
{
// Between one star, or one reward, and the next.
inline constexpr float kTurnSeconds = 0.3f;
// How long one takes to pop in.
inline constexpr float kPopSeconds = 0.35f;

// Shrinks each at once, and grows them back in turn, the first after `delay`; in real time, as a result may come
// while the battle's time stands still.
void PopInTurn(const std::vector<Ref<Object>>& items, float delay, float turn = kTurnSeconds);
// The cells that show an element, in position order.
std::vector<Ref<Object>> FilledCells(const Recycling::RecyclingListBase& list);
} // namespace ResultCelebration
