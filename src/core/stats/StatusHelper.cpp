#include "core/stats/StatusHelper.h"

#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Log.h"

using Property = Enumerations::ItemPropertyType;
using Stat = Enumerations::SoulStatusType;

namespace
{
constexpr int kFirstTierWithSpecialOptions = 4;
constexpr uint64_t kPassHpBuffId = 1003;

// Souls and monsters name these columns alike.
template <class Proto>
float BaseStat(const Proto& proto, Stat stat, int level, float gradeFactor, float criticalChance)
{
    const auto& settings = DataManager::GameSettings();
    const auto scaled = [&](float value, int ProtoData::StatProto::* column) {
        return gradeFactor * (value * static_cast<float>(*DataManager::Stats()[level].*column));
    };
    switch (stat)
    {
    case Stat::PhysicalAttack: return scaled(proto.Physical_Attack, &ProtoData::StatProto::Attack);
    case Stat::MagicalAttack: return scaled(proto.Magical_Attack, &ProtoData::StatProto::Attack);
    case Stat::PhysicalDefence: return scaled(proto.Physical_Defence, &ProtoData::StatProto::Attack);
    case Stat::MagicalDefence: return scaled(proto.Magical_Defence, &ProtoData::StatProto::Attack);
    case Stat::Hp: return scaled(proto.Hp, &ProtoData::StatProto::Hp);
    case Stat::HitRate: return proto.HitRate;
    case Stat::Dodge: return proto.Dodge;
    case Stat::Critical: return criticalChance;
    case Stat::AttackSpeed: return settings.SoulBaseAttackSpeed;
    case Stat::DefencePenerate: return settings.SoulBasePeneration;
    case Stat::CriticalMultiplier: return settings.SoulBaseCriticalMultiplier;
    case Stat::CCHitRate: return settings.SoulBaseCCHitRate;
    case Stat::CCResistRate: return settings.SoulBaseCCResistRate;
    case Stat::DotHitRate: return settings.SoulBaseDotHitRate;
    case Stat::DotResistRate: return settings.SoulBaseDotResistRate;
    case Stat::RecovertyRate: return settings.SoulBaseRecoveryRate;
    case Stat::ElementalStrong: return settings.SoulBaseElementalStrong;
    case Stat::ElementalWeak: return settings.SoulBaseElementalWeak;
    default: return 0;
    }
}

StatMap EveryStat(const std::function<float(Stat)>& valueOf)
{
    static const std::vector<Stat> kStats = EnumValues<Stat>();
    StatMap stats;
    for (const Stat stat : kStats)
        stats[stat] = valueOf(stat);
    return stats;
}

void AddStored(PropertyMap& properties, Property property, float storedValue)
{
    StatusHelper::AddStatus(properties, property, StatusHelper::ResolvePercent(property, storedValue));
}

void AddSlots(const std::vector<uint64_t>& slots, std::string_view kind, const ItemMap& items, PropertyMap& properties,
              void (*add)(ItemData&, PropertyMap&))
{
    for (const uint64_t id : slots)
    {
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
    if (const auto row = DataManager::SoulAttributionProtos().at(category).Find(property))
        AddStored(properties, property, row->values.at(0));
}

// Holding both monthly passes raises the health of every fighter, the other side's too.
float WithPassBonus(float hp)
{
    const Shared<UserData>& user = DataManager::UserData();
    if (!user || user->GetMontyType() != UserData::MonthBuyType::Both)
        return hp;
    return hp * StatusHelper::GetPassHpFactor(*user);
}
} // namespace

float StatusHelper::GetPassHpFactor(const UserData& user)
{
    int percent = 0;
    for (const auto& buff : user.MonthBuffList(user.GetMontyType()))
        percent = buff->ID == kPassHpBuffId ? buff->property_value : percent;
    return static_cast<float>(percent + 100) / 100;
}

StatMap StatusHelper::GetBaseStats(const BaseSoulData& soul)
{
    return EveryStat([&](Stat stat) { return GetBaseStat(soul, stat); });
}

float StatusHelper::GetBaseStat(const BaseSoulData& soul, Stat stat)
{
    const Shared<ProtoData::SoulProto> proto = soul.Proto();
    const float gradeFactor = soul.HasSoul() ? proto->GradeStatBonus.at(soul.Grade - 1) : 1;
    return BaseStat(*proto, stat, soul.Level, gradeFactor, proto->fCriticalChance);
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
    return BaseStat(monster, stat, level, 1, monster.CritChance);
}

PropertyMap StatusHelper::GetItemStats(const BaseSoulData& soul, const ItemMap* items)
{
    PropertyMap properties;
    GetItemStats(soul, properties, items);
    return properties;
}

void StatusHelper::GetItemStats(const BaseSoulData& soul, PropertyMap& properties, const ItemMap* items)
{
    static const ItemMap kNoItems;
    const ItemMap& held = items ? *items : DataManager::UserData() ? DataManager::UserData()->Items : kNoItems;
    AddSlots(soul.Equipments, "Equip", held, properties, GetItemStats);
    AddSlots(soul.Runes, "Rune", held, properties, GetRuneStats);
    AddSlots(soul.Costumes, "Costume", held, properties, GetCostumeStats);
}

void StatusHelper::GetItemStats(ItemData& equipment, PropertyMap& properties)
{
    const auto proto = equipment.ProtoAs<ProtoData::EquipmentItemProto>();
    if (!proto)
        return;
    AddStored(properties, proto->MainPropertyType, static_cast<float>(equipment.MainPropertyValue()));
    if (equipment.SubPropertyType != Property::None)
        AddStored(properties, equipment.SubPropertyType, equipment.SubPropertyValue());

    if (equipment.Properties.empty())
        Debug::LogWarning("LogWarning ==== >> data.Properties !!");
    for (ItemData::Property& option : equipment.Properties)
    {
        if (option.Type != Property::None && !DataManager::IsT4Property(option.Type))
            AddStored(properties, option.Type, option.Value());
    }
    if (proto->Tier < kFirstTierWithSpecialOptions)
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
        if (!attribution)
            continue;
        AddAttribution(properties, Enumerations::ESoulAttributionCategory::ATK, attribution->ATKProperty);
        AddAttribution(properties, Enumerations::ESoulAttributionCategory::DEF, attribution->DEFProperty);
    }
    return properties;
}

float StatusHelper::ResolvePercent(Property property, float value)
{
    return IsPercentProperty(property) ? value * 0.01f : value;
}

bool StatusHelper::IsPercentProperty(Property property)
{
    using enum Enumerations::ItemPropertyType;
    constexpr Property kPlain[] = {None,
                                   Hp,
                                   AttackBonus,
                                   MagicBonus,
                                   PhysicalDefenceBonus,
                                   MagicDefBonus,
                                   ElementalStrongPercent,
                                   ElementalWeakPercent,
                                   T4_RecoveryDebuff};
    return std::ranges::count(kPlain, property) == 0 && EnumInfoOf<Property>().FindValue(static_cast<int>(property));
}

bool StatusHelper::isSecondProperty(Property property)
{
    return property == Property::T4_RecoveryDebuff;
}

bool StatusHelper::IsPercentSoulStat(Stat stat)
{
    return (stat >= Stat::HitRate && stat <= Stat::CriticalMultiplier) || stat == Stat::RecovertyRate ||
           stat == Stat::ElementalStrong || stat == Stat::ElementalWeak;
}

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
    return ValueOr(properties, property, fallback);
}

void StatusHelper::AddStatus(PropertyMap& properties, Property property, float value)
{
    properties[property] += value;
}

void StatusHelper::CombineItemProperties(PropertyMap& from, const PropertyMap& to)
{
    for (const auto& [property, value] : to)
        from[property] += value;
}

void StatusHelper::MergeStat(PropertyMap& properties, Property from, Property to)
{
    if (properties.contains(from))
        AddStatus(properties, to, properties.at(from));
}

bool StatusHelper::RelativeProperty(const PropertyMap&, Property, float)
{
    return false;
}

void StatusHelper::ApplyItemProperties(StatMap& stats, const PropertyMap& properties)
{
    for (auto entry = stats.begin(); entry != stats.end(); ++entry)
        entry.value() = ApplyItemProperty(properties, entry->second, entry->first);
}

float StatusHelper::ApplyItemProperty(const PropertyMap& properties, float base, Stat stat)
{
    using enum Enumerations::ItemPropertyType;
    const auto of = [&](Property property) { return GetIfExist(properties, property); };
    const auto scaled = [&](Property percent, Property tierFour) { return (of(percent) + of(tierFour) + 1) * base; };
    const auto raised = [&](Property amount, Property tierFour) { return base + of(amount) + of(tierFour); };
    switch (stat)
    {
    case Stat::PhysicalAttack: return (1 + of(AttackBonusPercent)) * base + of(AttackBonus);
    case Stat::MagicalAttack: return scaled(MagicBonusPercent, T4_MagicBonusPercent) + of(MagicBonus);
    case Stat::PhysicalDefence:
        return scaled(PhysicalDefenceBonusPercent, T4_PhysicalDefenceBonusPercent) + of(PhysicalDefenceBonus);
    case Stat::MagicalDefence: return scaled(MagicDefBonusPercent, T4_MagicDefenceBonusPercent) + of(MagicDefBonus);
    case Stat::Hp: return WithPassBonus((of(PctFinalHpModifier) + 1) * (of(Hp) + scaled(HpPercent, T4_HpBonusPercent)));
    case Stat::HitRate: return raised(HitRatePercent, T4_HitratePercent);
    case Stat::Dodge: return base + of(Dodge);
    case Stat::Critical: return scaled(CriticalPercent, T4_CriticalPercent) + of(Critical);
    case Stat::AttackSpeed: return scaled(AttackSpeed, T4_AttackSpeed);
    case Stat::DefencePenerate: return scaled(PenetratePercent, T4_PenetratePercent);
    case Stat::CriticalMultiplier: return raised(CriticalDamagePercent, T4_CriticalDamagePercent);
    case Stat::CCHitRate: return raised(CC_HitRate, T4_CCHitrate);
    case Stat::CCResistRate: return raised(CC_Resist, T4_CCResist);
    case Stat::DotHitRate: return raised(Dot_HitRate, T4_DotHitrate);
    case Stat::DotResistRate: return raised(Dot_Resist, T4_DotResist);
    case Stat::RecovertyRate: return raised(RecoveryPercent, T4_RecoveryPercent);
    case Stat::DotHealRate: return base + of(DotHealPercent);
    case Stat::ElementalStrong: return base + of(ElementalStrongPercent);
    case Stat::ElementalWeak: return base + of(ElementalWeakPercent);
    default: return base;
    }
}

int StatusHelper::IsStronger(Enumerations::ElementalType attacker, Enumerations::ElementalType defender)
{
    using enum Enumerations::ElementalType;
    constexpr std::pair<Enumerations::ElementalType, Enumerations::ElementalType> kBeats[] = {
        {Fire, Leaf}, {Leaf, Earth}, {Earth, Water}, {Water, Fire}};
    return static_cast<int>(std::ranges::count(kBeats, std::pair(attacker, defender)) -
                            std::ranges::count(kBeats, std::pair(defender, attacker)));
}
