#pragma once

#include "core/data/records/ItemProto.h"

class FighterBody;

// Puts a soul's weapon and costume models on a body. A model that its bundle lacks is left off.
namespace SoulOutfit
{
// A fully enchanted weapon glows, if it has such a model.
void WearWeapon(FighterBody& body, const std::string& modelName, int enchantLevel = 0);
// A full costume is a body of its own, and the body decides which of the others it shows.
void WearCostume(FighterBody& body, const ProtoData::CostumeItemProto& costume);
} // namespace SoulOutfit
