/*
 * Enums for item kinds, their subtypes, grades, workshop tabs and rewards, each followed by a
 * macro listing its names. Some count from zero with a NONE entry, others from one or with
 * explicit gaps, so a number means nothing without its enum.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace Enumerations
{

enum class ItemType
{
    // The six kinds match the slots of StoredItem in TableAsset.cpp, so a new kind needs a slot
    // there as well. Counting starts at 1, which leaves zero without a name.
    EQUIPMENT = 1,
    CONSUMABLE,
    SYSTEM,
    RUNE,
    USABLE,
    COSTUME
};
ENUM_WIRE_NAMES(ItemType, AsText, (EQUIPMENT, "EQUIPMENT"), (CONSUMABLE, "CONSUMABLE"), (SYSTEM, "SYSTEM"),
                (RUNE, "RUNE"), (USABLE, "USABLE"), (COSTUME, "COSTUME"))

enum class EquipmentItemType
{
    NONE,
    WEAPON,
    HELM,
    BRACELET,
    BOOTS,
    EARRING,
    NECKLESS,
    RING
};
ENUM_WIRE_NAMES(EquipmentItemType, AsText, (NONE, "NONE"), (WEAPON, "WEAPON"), (HELM, "HELM"), (BRACELET, "BRACELET"),
                (BOOTS, "BOOTS"), (EARRING, "EARRING"), (NECKLESS, "NECKLESS"), (RING, "RING"))

// General or special equipment.
enum class EquipmentValueType
{
    NONE,
    GE,
    SP
};
ENUM_NAMES(EquipmentValueType, NONE, GE, SP)

enum class EquipmentItemSpecialType
{
    NONE,
    S_WEAPON
};
// S_WEAPON is written as "WEAPON", the same text that EquipmentItemType uses for WEAPON, so the
// text alone does not tell which enum it belongs to.
ENUM_WIRE_NAMES(EquipmentItemSpecialType, AsText, (NONE, "NONE"), (S_WEAPON, "WEAPON"))

// The consumables that some rule tells apart; all others are NONE.
enum class ConsumableItemType
{
    // The numbers are explicit and sparse. Inserting an entry does not shift the others, but the
    // values cannot index an array of eight.
    NONE = 0,
    EXPTOKEN = 1,
    MAGICPOWDER = 18,
    SKILLBOX = 22,
    PASSIVECAPSULE = 28,
    ENCHANT = 30,
    CLEARTICKET = 32,
    JOBTOKEN = 33
};
ENUM_NAMES(ConsumableItemType, NONE, EXPTOKEN, MAGICPOWDER, SKILLBOX, PASSIVECAPSULE, ENCHANT, CLEARTICKET, JOBTOKEN)

enum class ConsumablePropertyType
{
    NONE,
    EXP,
    ITEM_GROUP,
    SEASON,
    REFERENCE,
    REFERENCE_GROUP,
    RANDOM,
    SELECT,
    JOB,
    GRADE,
    LEVEL,
    ATTR,
    RUNE,
    MAGICWEAPON,
    MAGICSTONE,
    COSTUME,
    PERCENT
};
ENUM_NAMES(ConsumablePropertyType, NONE, EXP, ITEM_GROUP, SEASON, REFERENCE, REFERENCE_GROUP, RANDOM, SELECT, JOB,
           GRADE, LEVEL, ATTR, RUNE, MAGICWEAPON, MAGICSTONE, COSTUME, PERCENT)

enum class UsableItemType
{
    NONE,
    RUNERANDOMTICKET,
    RUNESELECTTICKET,
    OPTIONSUMMONTICKET,
    SOULSELECTTICKET,
    SOULRANDOMTICKET,
    EXP_BOOSTER,
    ITEM_BOOSTER,
    CARD_BOOSTER,
    BOOSTER_PACKAGE,
    PREMIUMRUNEPACK,
    PREMIUMCARDPACK,
    SKILLBOOKSELECT,
    JOBTOKENSELECT,
    EQUIPMENTSELECT,
    SUMMONBOX,
    HIDDENRUNEGACHA
};
ENUM_NAMES(UsableItemType, NONE, RUNERANDOMTICKET, RUNESELECTTICKET, OPTIONSUMMONTICKET, SOULSELECTTICKET,
           SOULRANDOMTICKET, EXP_BOOSTER, ITEM_BOOSTER, CARD_BOOSTER, BOOSTER_PACKAGE, PREMIUMRUNEPACK, PREMIUMCARDPACK,
           SKILLBOOKSELECT, JOBTOKENSELECT, EQUIPMENTSELECT, SUMMONBOX, HIDDENRUNEGACHA)

enum class RuneItemType
{
    NONE,
    HEALTH,
    SPEED,
    POWER,
    MAGIC,
    PHYDEF,
    MAGDEF,
    DODGE,
    PENETRATE,
    CRITICALRATE,
    CRITICALDMG,
    HITRATE,
    RECOVERY,
    DOTHEAL,
    WATER,
    FIRE,
    TREE,
    EARTH
};
ENUM_NAMES(RuneItemType, NONE, HEALTH, SPEED, POWER, MAGIC, PHYDEF, MAGDEF, DODGE, PENETRATE, CRITICALRATE, CRITICALDMG,
           HITRATE, RECOVERY, DOTHEAL, WATER, FIRE, TREE, EARTH)

enum class CostumeType
{
    NONE,
    HEAD,
    BODY,
    WING,
    FULL
};
ENUM_WIRE_NAMES(CostumeType, AsText, (NONE, "NONE"), (HEAD, "HEAD"), (BODY, "BODY"), (WING, "WING"), (FULL, "FULL"))

enum class ItemGradeType
{
    // Not interchangeable with ItemTierType, though names recur: Rare is 1 here and RARE is 3
    // there, Epic is 3 here and EPIC is 5 there.
    Normal,
    Rare,
    Unique,
    Epic,
    Legend
};
ENUM_NAMES(ItemGradeType, Normal, Rare, Unique, Epic, Legend)

enum class ItemTierType
{
    // Starts at 1, so an array indexed directly by tier needs six elements to reach EPIC.
    COMMON = 1,
    UNCOMMON,
    RARE,
    UNIQUE,
    EPIC
};
ENUM_NAMES(ItemTierType, COMMON, UNCOMMON, RARE, UNIQUE, EPIC)

// The tabs of the workshop.
enum class MakeItemType
{
    Weapon,
    Accessory,
    Rune,
    SkillBook,
    Event,
    Etc,
    CardPiece
};
// Accessory goes by "ARMOR" on the wire, so searching data for the C++ name finds nothing.
ENUM_WIRE_NAMES(MakeItemType, AsText, (Weapon, "WEAPON"), (Accessory, "ARMOR"), (Rune, "RUNE"),
                (SkillBook, "SKILLBOOK"), (Event, "EVENT"), (Etc, "ETC"), (CardPiece, "CARDPIECE"))

enum class RewardType
{
    NONE,
    GOLD,
    GEM,
    CARD_PIECE,
    ITEM,
    ARENA_POINT,
    ARENA_TICKET,
    BATTLE_POINT,
    FRIEND_POINT,
    CLAN_POINT,
    FRIEND_RAID_POINT,
    FRIEND_RAID_TICKET,
    BONUS_GEM,
    PAID_GEM,
    MILEAGE,
    CUSTOM,
    ADREWARD
};
// FRIEND_RAID_TICKET is spelled "FRIENDRAIDTICKET", without underscores, while FRIEND_RAID_POINT
// keeps them. The texts are matched data, not a pattern to be made uniform.
ENUM_WIRE_NAMES(RewardType, AsText, (NONE, "NONE"), (GOLD, "GOLD"), (GEM, "GEM"), (CARD_PIECE, "CARD_PIECE"),
                (ITEM, "ITEM"), (ARENA_POINT, "ARENA_POINT"), (ARENA_TICKET, "ARENA_TICKET"),
                (BATTLE_POINT, "BATTLE_POINT"), (FRIEND_POINT, "FRIEND_POINT"), (CLAN_POINT, "CLAN_POINT"),
                (FRIEND_RAID_POINT, "FRIEND_RAID_POINT"), (FRIEND_RAID_TICKET, "FRIENDRAIDTICKET"),
                (BONUS_GEM, "BONUS_GEM"), (PAID_GEM, "PAID_GEM"), (MILEAGE, "MILEAGE"), (CUSTOM, "CUSTOM"),
                (ADREWARD, "ADREWARD"))

enum class ItemSortOrder
{
    Tier,
    Grade,
    Enhance,
    OptionCount
};
ENUM_NAMES(ItemSortOrder, Tier, Grade, Enhance, OptionCount)

// The enchant limit of the automatic selection in the inventory.
enum class InventoryAutoEnchantBelowType
{
    // Starting at -1 puts ZERO at 0. The values are positions, not enchant levels: THREE is 1 and
    // NINE is 3. Multiplying by three gives the level for all entries except NONE, which has to be
    // handled first.
    NONE = -1,
    ZERO,
    THREE,
    SIX,
    NINE
};
ENUM_NAMES(InventoryAutoEnchantBelowType, NONE, ZERO, THREE, SIX, NINE)

} // namespace Enumerations
