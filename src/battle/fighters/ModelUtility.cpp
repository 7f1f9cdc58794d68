/*
 * Replaces "sword" with "Lance" in the weapon's name for one soul id; other souls and null keep
 * the name.
 */
#include "battle/fighters/ModelUtility.h"

#include "core/state/BaseSoulData.h"
#include "engine/runtime/Strings.h"

namespace
{
constexpr int kLancerSoulId = 104300701;
}

std::string ModelUtility::WeaponCovert(const BaseSoulData* soul, std::string itemName)
{
    return soul && soul->ProtoID == kLancerSoulId ? Strings::Replace(itemName, "sword", "Lance") : itemName;
}
