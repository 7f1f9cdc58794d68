#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/data/enums/SocialEnums.h"

#include <cstdint>

class Label;

// A clan's conditions for joining, and the roles in the player's clan.
namespace InterfaceUtility
{
// These two step to the next choice, name it in the label and return it. Before `All` comes -1.
Enumerations::ClanConditionArenaTier SetClanConditionArenaGrade(Enumerations::ClanConditionArenaTier currentTier,
                                                                Label& text);
Enumerations::ClanConditionJoinWay SetClanConditionJoinWay(Enumerations::ClanConditionJoinWay currentWay, Label& text);
Enumerations::ArenaRealTierGrade ClanArenaConditionChangeArenaGrade(Enumerations::ClanConditionArenaTier tier);

bool IsClanMaster(uint64_t accountId);
bool IsClanSubMaster(uint64_t accountId);
} // namespace InterfaceUtility
