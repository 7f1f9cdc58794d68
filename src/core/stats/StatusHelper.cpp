/*
 * Builds the stats of souls and monsters and the property map that raises them. Base stats come
 * from StatRules. Values from equipment, runes, costumes and attributions are converted from their
 * stored form and summed by property, so several sources of one property add up.
 * ApplyItemProperties then raises each stat from that map and overwrites it in place. The player's
 * passes enter only through hit points. Lookups go to the shared game tables and, where no item
 * map is given, to the loaded user's items.
 */
#include "core/stats/StatusHelper.h"

#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Log.h"

using Property = Enumerations::ItemPropertyType;
using Stat = Enumerations::SoulStatusType;

namespace
{

// The stat list is built once and kept. Filling in every listed stat matters later, because
// ApplyItemProperties changes only entries that are already in the map.
StatMap EveryStat(const std::function<float(Stat)>& valueOf)
{
    static const std::vector<Stat> kStats = EnumValues<Stat>();
    StatMap stats;
    for (const Stat stat : kStats)
        stats[stat] = valueOf(stat);
    return stats;
}

// Takes the value as the tables or items store it and resolves percentages on the way in. A value
// that is already resolved belongs in AddStatus instead, or it would be converted twice.
void AddStored(PropertyMap& properties, Property property, float storedValue)
{
    StatusHelper::AddStatus(properties, property, StatRules::ResolvePercent(property, storedValue));
}

// The kind serves only the error text. The type of the add parameter also picks the right overload
// when GetItemStats is passed in.
void AddSlots(const std::vector<uint64_t>& slots, std::string_view kind, const ItemMap& items, PropertyMap& properties,
              void (*add)(ItemData&, PropertyMap&))
{
    for (const uint64_t id : slots)
    {
        // An id of 0 marks an empty slot, which is normal and not logged. Any other id that is not
        // found is logged, and the remaining slots still count.
        if (id == 0)
            continue;
        if (const Shared<ItemData> item = ValueOr(items, id))
            add(*item, properties);
        else
            Log::Error(fmt::format("{} item ID {} is not present", kind, id));
    }
}

void AddAttribution(PropertyMap& properties, Enumerations::ESoulAttributionCategory category, Property property)
{
    if (property == Property::None)
        return;
    // A property without a row in its category adds nothing. Only the first value of the row is
    // used.
    if (const auto row = DataManager::SoulAttributionProtos().at(category).Find(property))
        AddStored(properties, property, row->values.at(0));
}
} // namespace

float StatusHelper::PlayerPassHpFactor()
{
    const Shared<UserData>& user = DataManager::UserData();
    // Before the account is loaded there are no passes to ask about, so the factor is the neutral
    // 1.
    return user ? StatRules::PowerHpFactor(GameTables::Current(), user->GetMontyType()) : 1;
}

float StatusHelper::GetPassHpFactor(const UserData& user)
{
    // Works from the buffs of the user passed in, whereas PlayerPassHpFactor asks about the loaded
    // player and uses a different rule.
    return StatRules::PassHpFactor(user.MonthBuffList(user.GetMontyType()));
}

StatMap StatusHelper::GetBaseStats(const BaseSoulData& soul)
{
    return EveryStat([&](Stat stat) { return GetBaseStat(soul, stat); });
}

float StatusHelper::GetBaseStat(const BaseSoulData& soul, Stat stat)
{
    return StatRules::BaseStat(GameTables::Current(), *soul.Proto(), stat, soul.Level, soul.Grade);
}

StatMap StatusHelper::GetBaseStats(const ProtoData::MonsterProto& monster)
{
    return GetBaseStats(monster, monster.iLevel);
}

StatMap StatusHelper::GetBaseStats(const ProtoData::MonsterProto& monster, int level)
{
    return EveryStat([&](Stat stat) { return GetBaseStat(monster, stat, level); });
}

float StatusHelper::GetBaseStat(const ProtoData::MonsterProto& monster, Stat stat, int level)
{
    return StatRules::BaseStat(GameTables::Current(), monster, stat, level);
}

PropertyMap StatusHelper::GetItemStats(const BaseSoulData& soul, const ItemMap* items)
{
    PropertyMap properties;
    GetItemStats(soul, properties, items);
    return properties;
}

void StatusHelper::GetItemStats(const BaseSoulData& soul, PropertyMap& properties, const ItemMap* items)
{
    // Static, so that the reference below stays valid and no map is copied. With neither a given
    // map nor a loaded user, every filled slot ends up logged as not present.
    static const ItemMap kNoItems;
    const ItemMap& held = items ? *items : DataManager::UserData() ? DataManager::UserData()->Items : kNoItems;
    AddSlots(soul.Equipments, "Equip", held, properties, GetItemStats);
    AddSlots(soul.Runes, "Rune", held, properties, GetRuneStats);
    AddSlots(soul.Costumes, "Costume", held, properties, GetCostumeStats);
}

// Adds the main property, the sub property and then the options, in two passes that split them by
// IsT4Property.
void StatusHelper::GetItemStats(ItemData& equipment, PropertyMap& properties)
{
    const auto proto = equipment.ProtoAs<ProtoData::EquipmentItemProto>();
    if (!proto)
        return;
    AddStored(properties, proto->MainPropertyType, static_cast<float>(equipment.MainPropertyValue()));
    if (equipment.SubPropertyType != Property::None)
        AddStored(properties, equipment.SubPropertyType, equipment.SubPropertyValue());

    // Only a warning: the main and sub properties already added stay, and the loops below simply
    // find nothing.
    if (equipment.Properties.empty())
        Debug::LogWarning("LogWarning ==== >> data.Properties !!");
    for (ItemData::Property& option : equipment.Properties)
    {
        // Tier-four options are held back for the second pass, since they depend on the item's
        // tier and take their number from ValueT4 instead of Value.
        if (option.Type != Property::None && !DataManager::IsT4Property(option.Type))
            AddStored(properties, option.Type, option.Value());
    }
    // On an item whose tier does not qualify, tier-four options count for nothing, not even their
    // ordinary value.
    if (!StatRules::AppliesTierFourOptions(proto->Tier))
        return;
    for (const ItemData::Property& option : equipment.Properties)
    {
        if (DataManager::IsT4Property(option.Type))
            AddStored(properties, option.Type, option.ValueT4());
    }
    Debug::Log("Apply T4 Properties !!");
}

void StatusHelper::GetRuneStats(ItemData& rune, PropertyMap& properties)
{
    if (const auto proto = rune.ProtoAs<ProtoData::RuneItemProto>())
        AddStored(properties, proto->MainProperty.Type, proto->MainProperty.Value);
}

void StatusHelper::GetCostumeStats(ItemData& costume, PropertyMap& properties)
{
    const auto proto = costume.ProtoAs<ProtoData::CostumeItemProto>();
    if (!proto)
        return;
    // A costume can carry several main properties, and entries of type None are unused places.
    for (const auto& property : proto->MainProperties)
    {
        if (property.Type != Property::None)
            AddStored(properties, property.Type, property.Value);
    }
}

PropertyMap StatusHelper::GetAttributionStats(const BaseSoulData& soul)
{
    PropertyMap properties;
    for (const Shared<SoulAttribution>& attribution : soul.Attributions)
    {
        // The list may hold null entries, which are skipped.
        if (!attribution)
            continue;
        // The same property can have a row in both categories, so each side is looked up in its
        // own. If both name one property, the two values add up.
        AddAttribution(properties, Enumerations::ESoulAttributionCategory::ATK, attribution->ATKProperty);
        AddAttribution(properties, Enumerations::ESoulAttributionCategory::DEF, attribution->DEFProperty);
    }
    return properties;
}

bool StatusHelper::IsPercentProperty(Property property)
{
    return StatRules::IsPercentProperty(property);
}

bool StatusHelper::isSecondProperty(Property property)
{
    return property == Property::T4_RecoveryDebuff;
}

bool StatusHelper::IsPercentSoulStat(Stat stat)
{
    // The first test relies on the order of the enumerators: a stat inserted between HitRate and
    // CriticalMultiplier would count as a percentage too.
    return (stat >= Stat::HitRate && stat <= Stat::CriticalMultiplier) || stat == Stat::RecovertyRate ||
           stat == Stat::ElementalStrong || stat == Stat::ElementalWeak;
}

// Searches the groups in order and returns the stat of the first one that lists the property.
// T4_CriticalPercent gives Critical, while T4_RecoveryDebuff is in no group and gives None. A new
// property that should affect a stat has to be added to a group.
Stat StatusHelper::GetRelatedSoulStat(Property property)
{
    using enum Enumerations::ItemPropertyType;
    static const std::pair<Stat, std::vector<Property>> kRelations[] = {
        {Stat::Hp, {Hp, HpPercent, PctFinalHpModifier, T4_HpBonusPercent}},
        {Stat::AttackSpeed, {AttackSpeed}},
        {Stat::PhysicalAttack, {AttackBonus, AttackBonusPercent}},
        {Stat::MagicalAttack, {MagicBonus, MagicBonusPercent, T4_MagicBonusPercent}},
        {Stat::PhysicalDefence, {PhysicalDefenceBonus, PhysicalDefenceBonusPercent, T4_PhysicalDefenceBonusPercent}},
        {Stat::MagicalDefence, {MagicDefBonus, MagicDefBonusPercent, T4_MagicDefenceBonusPercent}},
        {Stat::Dodge, {Dodge}},
        {Stat::Critical, {CriticalPercent, Critical, T4_CriticalPercent}},
        {Stat::DefencePenerate, {PenetratePercent, T4_PenetratePercent}},
        {Stat::CriticalMultiplier, {CriticalDamagePercent, T4_CriticalDamagePercent}},
        {Stat::HitRate, {HitRatePercent, T4_HitratePercent}},
        {Stat::RecovertyRate, {RecoveryPercent, T4_RecoveryPercent}},
        {Stat::CCHitRate, {CC_HitRate, T4_CCHitrate}},
        {Stat::CCResistRate, {CC_Resist, T4_CCResist}},
        {Stat::DotHitRate, {Dot_HitRate, T4_DotHitrate}},
        {Stat::DotResistRate, {Dot_Resist, T4_DotResist}},
        {Stat::DotHealRate, {DotHealPercent}},
        {Stat::ElementalStrong, {ElementalStrongPercent}},
        {Stat::ElementalWeak, {ElementalWeakPercent}},
    };
    for (const auto& [stat, related] : kRelations)
    {
        if (std::ranges::count(related, property) > 0)
            return stat;
    }
    return Stat::None;
}

float StatusHelper::GetIfExist(const PropertyMap& properties, Property property, float fallback)
{
    // Reading this way leaves the map unchanged, whereas the index operator would add an entry.
    return ValueOr(properties, property, fallback);
}

void StatusHelper::AddStatus(PropertyMap& properties, Property property, float value)
{
    // A missing entry starts at 0, so adding 5 and then 3 leaves 8.
    properties[property] += value;
}

void StatusHelper::CombineItemProperties(PropertyMap& from, const PropertyMap& to)
{
    for (const auto& [property, value] : to)
        from[property] += value;
}

// The source entry stays in place, so a second call adds it again: with 10 in from and 5 in to,
// the first call gives 15 and the second 25.
void StatusHelper::MergeStat(PropertyMap& properties, Property from, Property to)
{
    if (properties.contains(from))
        AddStatus(properties, to, properties.at(from));
}

bool StatusHelper::RelativeProperty(const PropertyMap&, Property, float)
{
    return false;
}

// Call it once on fresh base stats. The results replace the inputs, so another call would raise
// values that were already raised.
void StatusHelper::ApplyItemProperties(StatMap& stats, const PropertyMap& properties)
{
    // Written with an iterator because the map's entries are read-only through second; value()
    // gives write access.
    for (auto entry = stats.begin(); entry != stats.end(); ++entry)
        entry.value() = ApplyItemProperty(properties, entry->second, entry->first);
}

float StatusHelper::ApplyItemProperty(const PropertyMap& properties, float base, Stat stat)
{
    // The factor comes from the loaded player's passes whoever the stats belong to, and each stat
    // other than hit points gets the neutral 1.
    return StatRules::Raise(properties, base, stat, stat == Stat::Hp ? PlayerPassHpFactor() : 1);
}

int StatusHelper::IsStronger(Enumerations::ElementalType attacker, Enumerations::ElementalType defender)
{
    using enum Enumerations::ElementalType;
    constexpr std::pair<Enumerations::ElementalType, Enumerations::ElementalType> kBeats[] = {
        {Fire, Leaf}, {Leaf, Earth}, {Earth, Water}, {Water, Fire}};
    // Each pair is listed once, so the difference is 1, -1 or 0. Fire against Leaf gives 1 - 0 =
    // 1, Leaf against Fire gives 0 - 1 = -1, and Fire against Earth or against Fire gives 0.
    return static_cast<int>(std::ranges::count(kBeats, std::pair(attacker, defender)) -
                            std::ranges::count(kBeats, std::pair(defender, attacker)));
}
