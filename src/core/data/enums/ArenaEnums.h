/*
 * Enums for arena tiers, battles and records, each paired with a macro that lists its names.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace Enumerations
{

enum class ArenaTierGradeType
{
    Iron,
    Bronze,
    Silver,
    Gold,
    Platinum,
    Diamond
};
ENUM_NAMES(ArenaTierGradeType, Iron, Bronze, Silver, Gold, Platinum, Diamond)

// A tier together with the level inside it.
enum class ArenaRealTierGrade
{
    // Iron and Diamond have no levels, so a tier does not follow from dividing by three: Silver01
    // is 4, Gold01 is 7 and Diamond is 13.
    Iron,
    Bronze01,
    Bronze02,
    Bronze03,
    Silver01,
    Silver02,
    Silver03,
    Gold01,
    Gold02,
    Gold03,
    Platinum01,
    Platinum02,
    Platinum03,
    Diamond
};
ENUM_NAMES(ArenaRealTierGrade, Iron, Bronze01, Bronze02, Bronze03, Silver01, Silver02, Silver03, Gold01, Gold02, Gold03,
           Platinum01, Platinum02, Platinum03, Diamond)

enum class ArenaBattleType
{
    Local,
    World,
    Friends
};
ENUM_NAMES(ArenaBattleType, Local, World, Friends)

enum class ArenaTabType
{
    Ranking,
    Nation
};
ENUM_NAMES(ArenaTabType, Ranking, Nation)

enum class ArenaBattleRecordType
{
    // Counts from 1, so zero is no named value.
    OFFENCE = 1,
    DEFENCE
};
ENUM_NAMES(ArenaBattleRecordType, OFFENCE, DEFENCE)

} // namespace Enumerations
