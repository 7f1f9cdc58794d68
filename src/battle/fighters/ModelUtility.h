#pragma once

#include <string>

struct BaseSoulData;

namespace ModelUtility
{
// The name of the model with which that soul, which may be null, holds the weapon.
std::string WeaponCovert(const BaseSoulData* soul, std::string itemName);
} // namespace ModelUtility
