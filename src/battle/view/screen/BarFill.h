#pragma once

#include "battle/rules/CooldownList.h"

// How full the battle screen's bars are.
namespace BarFill
{
// A bar with no maximum is empty.
inline float Share(float amount, float maximum)
{
    return maximum > 0 ? amount / maximum : 0;
}

inline float CooldownLeft(const CooldownList::Cooldown& cooldown, float battleTime)
{
    return Share(cooldown.EndTime - battleTime, cooldown.EndTime - cooldown.StartTime);
}
} // namespace BarFill
