#pragma once

#include "core/data/enums/SoulEnums.h"
#include "core/data/enums/StatEnums.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Shared.h"

#include <functional>
#include <utility>
#include <vector>

struct GameTables;

namespace ProtoData
{
struct EquipmentItemProto;
struct MonsterProto;
struct Package_buff;
struct PropertyT4Proto;
struct SoulProto;
struct SynergyProto;
} // namespace ProtoData

// One entry for every stat.
using StatMap = OrderedMap<Enumerations::SoulStatusType, float>;
// Only what something granted; an absent property counts as 0. Percentages are fractions.
using PropertyMap = OrderedMap<Enumerations::ItemPropertyType, float>;

// How the tables turn a row and what raises it into stats and battle power. The client (`StatusHelper`) and the
// development server gather what a soul wears, its attributions and its bonds each from their own records, and hand
// them in here, so that the server's figure is the one that the player sees on the team panel: which bonds a team
// has, where a rolled property's value stands, and which monthly passes count are decided here alone.
namespace StatRules
{
// What a soul brings to its battle power besides its row and its properties.
struct Standing
{
    int Level = 1;
    // 0 for a soul that is not held, whose stats no grade raises.
    int Grade = 0;
    // The level of its better active skill plus that of its passive.
    int SkillLevel = 0;
    // What the owner's monthly passes multiply hit points by.
    float HpFactor = 1;
};

// The tables store most properties in percent, the rules use fractions.
bool IsPercentProperty(Enumerations::ItemPropertyType property);
float ResolvePercent(Enumerations::ItemPropertyType property, float stored);

// Before anything raises it. A level that the stat table lacks, or a grade that the row lacks, throws.
float BaseStat(const GameTables& tables, const ProtoData::SoulProto& soul, Enumerations::SoulStatusType stat, int level,
               int grade);
float BaseStat(const GameTables& tables, const ProtoData::MonsterProto& monster, Enumerations::SoulStatusType stat,
               int level);
// A bond that a team has, with how many of the team share it.
using Bond = std::pair<Shared<ProtoData::SynergyProto>, int>;
// The soul's bonds that the tables hold and that are unlocked, in the row's order.
std::vector<Shared<ProtoData::SynergyProto>> UnlockedBonds(const GameTables& tables, const ProtoData::SoulProto& soul);
bool HasBond(const ProtoData::SoulProto& soul, int bond);
// Each bond of a member that at least its least count of the team share, once, in the order that the members list
// them; a soul listed twice counts twice.
std::vector<Bond> TeamBonds(const GameTables& tables, const std::vector<const ProtoData::SoulProto*>& team);
// What a bond that `count` of the team share adds to the health of each who shares it.
void AddBond(PropertyMap& properties, const ProtoData::SynergyProto& bond, int count);
// Of the two active skills the better counts, and the passive.
int SkillLevel(int firstActive, int secondActive, int passive);
// Which monthly passes a player holds (`UserData::MonthBuyType`).
enum class PassesHeld
{
    Null,
    Normal,
    Premium,
    Both
};
ENUM_NAMES(PassesHeld, Null, Normal, Premium, Both)
// The package of the pass of that user type (`Enumerations::kNormalPassUser`, ...): the last such row, or 0.
int PassId(const GameTables& tables, int userType);
// By whether the player holds a package.
PassesHeld HeldPasses(const GameTables& tables, const std::function<bool(int package)>& holds);
// The buffs of the passes held: a single pass's row of the buffs' master table, or the row that both have together.
std::vector<Shared<ProtoData::Package_buff>> PassBuffs(const GameTables& tables, PassesHeld held);
// What the buffs of the monthly passes that the owner holds multiply hit points by.
float PassHpFactor(const std::vector<Shared<ProtoData::Package_buff>>& buffs);
// What the passes multiply hit points by in battle power: only both passes together raise it.
float PowerHpFactor(const GameTables& tables, PassesHeld held);
// An equipment's main property at its enchantment and grade, as the tables store it.
int EquipmentMainValue(const GameTables& tables, const ProtoData::EquipmentItemProto& equipment, int enchantLevel,
                       int grade);
// Whether an equipment of that tier applies its tier-four options.
bool AppliesTierFourOptions(int tier);
// The row of a tier-four property, or null for any other property.
Shared<ProtoData::PropertyT4Proto> TierFourRow(const GameTables& tables, Enumerations::ItemPropertyType property);
// The values by level of a rolled property (a sub-property or an option) of an item of that grade and tier, or null
// where the tables hold none.
const std::vector<float>* RolledValues(const GameTables& tables, int grade, int tier,
                                       Enumerations::ItemPropertyType property);
// The level at which an option's value is read: no higher than the table goes.
int RolledLevel(const std::vector<float>& values, int level);

// Raised by what was granted; hit points also by `hpFactor`.
float Raise(const PropertyMap& properties, float base, Enumerations::SoulStatusType stat, float hpFactor = 1);

// Of stats already raised.
int SoulPower(const GameTables& tables, const StatMap& stats, int skillLevel, Enumerations::CharacterType soulClass);
int MonsterPower(const GameTables& tables, const StatMap& stats);
// The whole way, from the row to the number.
int SoulPower(const GameTables& tables, const ProtoData::SoulProto& soul, const Standing& standing,
              const PropertyMap& properties);
} // namespace StatRules
