#pragma once

#include "engine/reflect/Enum.h"

namespace Enumerations
{

// The class of a fighter.
enum class CharacterType
{
    ALL = 0,
    Knight = 1,
    Assassin = 2,
    Archer = 3,
    Wizard = 4,
    Shaman = 5,
    Priest = 6,
    Monster = 9,
    Boss = 10,
    RaidBoss = 11
};
ENUM_NAMES(CharacterType, ALL, Knight, Assassin, Archer, Wizard, Shaman, Priest, Monster, Boss, RaidBoss)

enum class ElementalType
{
    Fire = 1,
    Leaf,
    Earth,
    Water,
    All,
    None
};
ENUM_NAMES(ElementalType, Fire, Leaf, Earth, Water, All, None)

enum class CharacterGender
{
    MALE,
    FEMALE
};
ENUM_NAMES(CharacterGender, MALE, FEMALE)

enum class ESoulAttributionCategory
{
    ATK,
    DEF
};
ENUM_NAMES(ESoulAttributionCategory, ATK, DEF)

// Which skill of a soul is being raised.
enum class SkillEnchantType
{
    Passive,
    Active_1,
    Active_2
};
ENUM_NAMES(SkillEnchantType, Passive, Active_1, Active_2)

// Why the card of a soul is being shown.
enum class PopupSoulCollectType
{
    Null,
    COMPLETE,
    GRADEUP
};
ENUM_NAMES(PopupSoulCollectType, Null, COMPLETE, GRADEUP)

} // namespace Enumerations
