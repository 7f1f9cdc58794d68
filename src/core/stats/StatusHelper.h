#pragma once

#include "core/data/StatRules.h"
#include "core/state/BaseSoulData.h"

struct UserData;

namespace ProtoData
{
struct MonsterProto;
struct StageProto;
} // namespace ProtoData

// How many members of a team share each bond that is active in it.
using SynergyMap = OrderedMap<Shared<ProtoData::SynergyProto>, int>;

// Turns game data and the players' records into the numbers that fight, by the rules of `StatRules` on the client's
// tables. Stats are always built in one order: base stats, then the property map, then each stat once through its
// rule. A null item map means the player's own items.
namespace StatusHelper
{
StatMap GetBaseStats(const BaseSoulData& soul);
float GetBaseStat(const BaseSoulData& soul, Enumerations::SoulStatusType stat);
StatMap GetBaseStats(const ProtoData::MonsterProto& monster);
StatMap GetBaseStats(const ProtoData::MonsterProto& monster, int level);
float GetBaseStat(const ProtoData::MonsterProto& monster, Enumerations::SoulStatusType stat, int level);

// Of the soul's equipment, runes and costumes.
PropertyMap GetItemStats(const BaseSoulData& soul, const ItemMap* items = nullptr);
void GetItemStats(const BaseSoulData& soul, PropertyMap& properties, const ItemMap* items);
// Each adds nothing for an item of another kind.
void GetItemStats(ItemData& equipment, PropertyMap& properties);
void GetRuneStats(ItemData& rune, PropertyMap& properties);
void GetCostumeStats(ItemData& costume, PropertyMap& properties);
PropertyMap GetAttributionStats(const BaseSoulData& soul);

// Stored in percent by the tables, a fraction in the rules.
bool IsPercentProperty(Enumerations::ItemPropertyType property);
bool isSecondProperty(Enumerations::ItemPropertyType property);
bool IsPercentSoulStat(Enumerations::SoulStatusType stat);
// The stat to work out again when that property changes in battle, or `None`.
Enumerations::SoulStatusType GetRelatedSoulStat(Enumerations::ItemPropertyType property);

float GetIfExist(const PropertyMap& properties, Enumerations::ItemPropertyType property, float fallback = 0);
void AddStatus(PropertyMap& properties, Enumerations::ItemPropertyType property, float value);
// Adds `to` into `from`.
void CombineItemProperties(PropertyMap& from, const PropertyMap& to);
// Adds the entry `from`, if there is one, into the entry `to`.
void MergeStat(PropertyMap& properties, Enumerations::ItemPropertyType from, Enumerations::ItemPropertyType to);
// No property is relative to another.
bool RelativeProperty(const PropertyMap& properties, Enumerations::ItemPropertyType property, float value);

// Hit points also by the monthly passes that the player holds.
void ApplyItemProperties(StatMap& stats, const PropertyMap& properties);
float ApplyItemProperty(const PropertyMap& properties, float base, Enumerations::SoulStatusType stat);
// What the monthly pass that the player holds multiplies hit points by.
float GetPassHpFactor(const UserData& user);
// Holding both monthly passes raises the health of every fighter, the other side's too: by this, else 1.
float PlayerPassHpFactor();

// 1 when the attacker's element beats the defender's, -1 the other way round, else 0.
int IsStronger(Enumerations::ElementalType attacker, Enumerations::ElementalType defender);

SynergyMap GetAvailableSynergies(const std::vector<Shared<BaseSoulData>>& team);
void AddSynergyStatus(PropertyMap& properties, const ProtoData::SynergyProto& synergy, int count);
// The soul's bonds that the player's whole collection activates.
std::vector<Shared<ProtoData::SynergyProto>> GetSynergeis(const ProtoData::SoulProto& soul);

int GetBattlePower(const BaseSoulData& soul, const SynergyMap* synergies = nullptr, const ItemMap* items = nullptr);
// Without `synergies`, those of the team itself count.
int GetTeamBattlePower(const std::vector<Shared<BaseSoulData>>& team, const SynergyMap* synergies = nullptr);
int GetBattlePower(const ProtoData::MonsterProto& monster);
// The recommended power.
int GetBattlePower(const ProtoData::StageProto& stage);
} // namespace StatusHelper
