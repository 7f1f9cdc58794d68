#pragma once

#include "engine/reflect/Enum.h"

// The pages of the in-game guide; each value is the id of its row in the guide table.
enum class GAMEGUILD_TYPE
{
    SOUL = 1,
    SKILL,
    EQUIPMENT,
    RUNE,
    FRIEND,
    MISSION,
    SHOP,
    ADVENTURE,
    ARENA,
    INFINITYTOWER,
    HERO_TOWER,
    CLAN,
    CRAFT,
    DISPATCH,
    RAID
};
ENUM_NAMES(GAMEGUILD_TYPE, SOUL, SKILL, EQUIPMENT, RUNE, FRIEND, MISSION, SHOP, ADVENTURE, ARENA, INFINITYTOWER,
           HERO_TOWER, CLAN, CRAFT, DISPATCH, RAID)
