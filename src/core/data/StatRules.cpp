/*
 * Turns table rows into battle power in stages: BaseStat reads a row at a level and grade, Raise
 * applies the granted properties, and SoulPower or MonsterPower weighs the stats into one whole
 * number. The helpers for bonds, passes and equipment work out what goes into the property map and
 * the hit point factor. No state is kept between calls. The power is floored at the very end, so
 * even regrouping a floating-point sum can move the result by one.
 */
#include "core/data/StatRules.h"

#include "core/data/GameTables.h"

#include <algorithm>
#include <cmath>

using Property = Enumerations::ItemPropertyType;
using Stat = Enumerations::SoulStatusType;

namespace
{
constexpr float kSpeedAndAimWeight = 0.5f;
constexpr float kHpWeight = 0.05f;
constexpr float kPowerPerSkillLevel = 0.03f;
// An active skill and the passive, each at its first level.
constexpr int kStartingSkillLevel = 2;
constexpr float kPriestFactor = 1.2f;
constexpr uint64_t kPassHpBuffId = 1003;
constexpr int kFirstTierWithSpecialOptions = 4;
// Added to the sum of the two passes' ids, it gives the key of the buffs for holding both.
constexpr int kBothPassesKey = 10000000;

// The stats that battle power weighs.
constexpr Stat kWeighed[] = {
    Stat::PhysicalAttack,    Stat::MagicalAttack, Stat::PhysicalDefence, Stat::MagicalDefence, Stat::Hp,
    Stat::HitRate,           Stat::Dodge,         Stat::Critical,        Stat::AttackSpeed,    Stat::DefencePenerate,
    Stat::CriticalMultiplier};

// Souls and monsters name these columns alike.
template <class Proto>
float BaseStatOf(const GameTables& tables, const Proto& proto, Stat stat, int level, float gradeFactor,
                 float criticalChance)
{
    const auto& settings = tables.GameSettings;
    // Only the two attacks, the two defences and hit points grow with level and grade, and only
    // they read the level's row, so for the other stats the level has no effect. A row value of
    // 12.5 with a column of 200 and a grade factor of 1.2 gives 3000.
    const auto scaled = [&](float value, int ProtoData::StatProto::* column) {
        return gradeFactor * (value * static_cast<float>(*tables.Stats[level].*column));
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
    // Passed in because souls and monsters name this column differently.
    case Stat::Critical: return criticalChance;
    // From here on the values come from the game settings and are the same for souls and monsters.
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
    // A stat without a case, such as DotHealRate, starts at 0, so whatever it has comes from the
    // properties in Raise.
    default: return 0;
    }
}

// Souls and monsters round their critical gain differently, so it is passed in.
float RawPower(const StatMap& stats, float criticalGain)
{
    // Only the better of the two attacks counts; the weaker adds nothing.
    const float attack = std::max(stats.at(Stat::MagicalAttack), stats.at(Stat::PhysicalAttack));
    const float critical = stats.at(Stat::Critical) * criticalGain;
    // With attack 1000, critical 0.2 at a gain of 1, penetration 0.1, hit rate 1 and attack speed
    // 1, this is 1300 + 500 = 1800. Defences of 500 together at dodge 0.1 add 50 and 10000 hit
    // points add 500, which makes 2350.
    const float offence = attack * ((critical + 1) + stats.at(Stat::DefencePenerate)) +
                          (attack * ((stats.at(Stat::HitRate) - 1) + stats.at(Stat::AttackSpeed))) * kSpeedAndAimWeight;
    return (stats.at(Stat::PhysicalDefence) + stats.at(Stat::MagicalDefence)) * stats.at(Stat::Dodge) +
           (stats.at(Stat::Hp) * kHpWeight + offence);
}
} // namespace

bool StatRules::IsPercentProperty(Property property)
{
    using enum Enumerations::ItemPropertyType;
    // These are used as stored, the two elemental ones too although their names end in Percent. A
    // property added to the enum counts as a percentage unless it is listed here.
    constexpr Property kPlain[] = {None,
                                   Hp,
                                   AttackBonus,
                                   MagicBonus,
                                   PhysicalDefenceBonus,
                                   MagicDefBonus,
                                   ElementalStrongPercent,
                                   ElementalWeakPercent,
                                   T4_RecoveryDebuff};
    // A number that the enum does not name is no percentage either, so ResolvePercent hands its
    // value back unchanged.
    return std::ranges::count(kPlain, property) == 0 && EnumInfoOf<Property>().FindValue(static_cast<int>(property));
}

float StatRules::ResolvePercent(Property property, float stored)
{
    return IsPercentProperty(property) ? stored * 0.01f : stored;
}

float StatRules::BaseStat(const GameTables& tables, const ProtoData::SoulProto& soul, Stat stat, int level, int grade)
{
    // Grades count from 1 and the list from 0, so grade 3 reads element 2. The lookup comes before
    // the stat is looked at, so a grade beyond the list throws even for a stat that no grade
    // changes.
    const float gradeFactor = grade > 0 ? soul.GradeStatBonus.at(static_cast<size_t>(grade - 1)) : 1;
    return BaseStatOf(tables, soul, stat, level, gradeFactor, soul.fCriticalChance);
}

float StatRules::BaseStat(const GameTables& tables, const ProtoData::MonsterProto& monster, Stat stat, int level)
{
    return BaseStatOf(tables, monster, stat, level, 1, monster.CritChance);
}

float StatRules::Raise(const PropertyMap& properties, float base, Stat stat, float hpFactor)
{
    using enum Enumerations::ItemPropertyType;
    const auto of = [&](Property property) { return ValueOr(properties, property, 0.0f); };
    // The shares are added before they multiply: 0.10 and 0.05 on a base of 1000 give 1150, not
    // the 1155 of two separate raises.
    const auto scaled = [&](Property percent, Property tierFour) { return (of(percent) + of(tierFour) + 1) * base; };
    // Here the amounts are added to the base itself, so a hit rate of 1 with 0.05 granted becomes
    // 1.05.
    const auto raised = [&](Property amount, Property tierFour) { return base + of(amount) + of(tierFour); };
    switch (stat)
    {
    case Stat::PhysicalAttack: return (1 + of(AttackBonusPercent)) * base + of(AttackBonus);
    case Stat::MagicalAttack: return scaled(MagicBonusPercent, T4_MagicBonusPercent) + of(MagicBonus);
    case Stat::PhysicalDefence:
        return scaled(PhysicalDefenceBonusPercent, T4_PhysicalDefenceBonusPercent) + of(PhysicalDefenceBonus);
    case Stat::MagicalDefence: return scaled(MagicDefBonusPercent, T4_MagicDefenceBonusPercent) + of(MagicDefBonus);
    // Flat hit points join after the percentages but before the final modifier and the passes.
    // Base 1000 with HpPercent 0.2, Hp 100, a final modifier of 0.1 and a factor of 1.1 gives
    // 1300, then 1430, then 1573.
    case Stat::Hp: return hpFactor * ((of(PctFinalHpModifier) + 1) * (of(Hp) + scaled(HpPercent, T4_HpBonusPercent)));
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

int StatRules::SoulPower(const GameTables& tables, const StatMap& stats, int skillLevel,
                         Enumerations::CharacterType soulClass)
{
    // The gain is 1 plus what the multiplier has above its base: 1.8 over a base of 1.5 gives 1.3.
    // MonsterPower subtracts first and adds 1 last, which can round differently in single
    // precision, so the two must not be merged.
    const float criticalGain =
        (stats.at(Stat::CriticalMultiplier) + 1) - tables.GameSettings.SoulBaseCriticalMultiplier;
    // Skill level 8 gives 6 * 0.03 + 1 = 1.18. Below the starting level the factor drops under 1:
    // 0 gives 0.94.
    const float skillFactor = static_cast<float>(skillLevel - kStartingSkillLevel) * kPowerPerSkillLevel + 1;
    const float classFactor = soulClass == Enumerations::CharacterType::Priest ? kPriestFactor : 1;
    return static_cast<int>(std::floor(classFactor * (skillFactor * RawPower(stats, criticalGain))));
}

int StatRules::MonsterPower(const GameTables& tables, const StatMap& stats)
{
    // Monsters get no skill or class factor; their power is the weighed sum alone.
    const float criticalGain =
        (stats.at(Stat::CriticalMultiplier) - tables.GameSettings.SoulBaseCriticalMultiplier) + 1;
    return static_cast<int>(std::floor(RawPower(stats, criticalGain)));
}

int StatRules::SoulPower(const GameTables& tables, const ProtoData::SoulProto& soul, const Standing& standing,
                         const PropertyMap& properties)
{
    StatMap stats;
    // The overload called below reads no stats but those in kWeighed, so a stat newly used by
    // RawPower must be added there too.
    for (const Stat stat : kWeighed)
        stats[stat] =
            Raise(properties, BaseStat(tables, soul, stat, standing.Level, standing.Grade), stat, standing.HpFactor);
    return SoulPower(tables, stats, standing.SkillLevel, soul.eClassType);
}

std::vector<Shared<ProtoData::SynergyProto>> StatRules::UnlockedBonds(const GameTables& tables,
                                                                      const ProtoData::SoulProto& soul)
{
    std::vector<Shared<ProtoData::SynergyProto>> bonds;
    // An id of 0, an id without a row and a locked bond are all passed over without an error.
    for (const int id : soul.Synergies)
        if (auto synergy = tables.Synergies.Find(id); id != 0 && synergy && !synergy->IsLocked())
            bonds.push_back(std::move(synergy));
    return bonds;
}

bool StatRules::HasBond(const ProtoData::SoulProto& soul, int bond)
{
    return std::ranges::count(soul.Synergies, bond) > 0;
}

std::vector<StatRules::Bond> StatRules::TeamBonds(const GameTables& tables,
                                                  const std::vector<const ProtoData::SoulProto*>& team)
{
    std::vector<Bond> bonds;
    for (const ProtoData::SoulProto* soul : team)
        for (const auto& synergy : UnlockedBonds(tables, *soul))
        {
            // The count runs over the whole team, the soul itself included. If three of five share
            // a bond that needs two, the first of them adds it with a count of 3, and the search
            // in the list keeps the other two from adding it again.
            const auto count = std::ranges::count_if(
                team, [&](const ProtoData::SoulProto* member) { return HasBond(*member, synergy->ID); });
            if (count >= synergy->MinCount && std::ranges::find(bonds, synergy, &Bond::first) == bonds.end())
                bonds.emplace_back(synergy, static_cast<int>(count));
        }
    return bonds;
}

void StatRules::AddBond(PropertyMap& properties, const ProtoData::SynergyProto& bond, int count)
{
    if (bond.IncreaseHp > 0)
        properties[Property::HpPercent] += bond.HpPercentAt(count);
}

int StatRules::SkillLevel(int firstActive, int secondActive, int passive)
{
    // Active skills at 4 and 6 with a passive at 3 give 9. All at level 1 give 2, which is
    // kStartingSkillLevel and leaves the power unchanged.
    return std::max(firstActive, secondActive) + passive;
}

float StatRules::PassHpFactor(const std::vector<Shared<ProtoData::Package_buff>>& buffs)
{
    int percent = 0;
    // Values are not summed: the last buff with this id wins. A value of 10 gives 1.1, and a list
    // without the buff gives 1.
    for (const auto& buff : buffs)
        percent = buff->ID == kPassHpBuffId ? buff->property_value : percent;
    return static_cast<float>(percent + 100) / 100;
}

int StatRules::PassId(const GameTables& tables, int userType)
{
    int id = 0;
    for (const auto& package : tables.Packages.Values())
        id = package->mUserType == userType ? package->ID : id;
    return id;
}

StatRules::PassesHeld StatRules::HeldPasses(const GameTables& tables, const std::function<bool(int package)>& holds)
{
    // PassId gives 0 where the tables have no such pass, so the callback must be able to answer
    // for package 0.
    const bool premium = holds(PassId(tables, Enumerations::kPremiumPassUser));
    if (holds(PassId(tables, Enumerations::kNormalPassUser)))
        return premium ? PassesHeld::Both : PassesHeld::Normal;
    return premium ? PassesHeld::Premium : PassesHeld::Null;
}

std::vector<Shared<ProtoData::Package_buff>> StatRules::PassBuffs(const GameTables& tables, PassesHeld held)
{
    if (held == PassesHeld::Null)
        return {};
    // A single pass is looked up under its own id, as the other one counts 0. For both, ids 101
    // and 102 would give the key 10000203.
    const int normal = held == PassesHeld::Premium ? 0 : PassId(tables, Enumerations::kNormalPassUser);
    const int premium = held == PassesHeld::Normal ? 0 : PassId(tables, Enumerations::kPremiumPassUser);
    const auto master =
        tables.Packagebuff_masters.Find(normal + premium + (held == PassesHeld::Both ? kBothPassesKey : 0));
    std::vector<Shared<ProtoData::Package_buff>> buffs;
    // Without a master row the result is empty, and a listed buff that has no row is left out.
    for (const int id : master ? master->buff_id : std::vector<int>())
        if (auto buff = tables.Package_buffs.Find(id))
            buffs.push_back(std::move(buff));
    return buffs;
}

float StatRules::PowerHpFactor(const GameTables& tables, PassesHeld held)
{
    // A single pass gives 1 here even if its own buffs raise hit points.
    return held == PassesHeld::Both ? PassHpFactor(PassBuffs(tables, held)) : 1;
}

int StatRules::EquipmentMainValue(const GameTables& tables, const ProtoData::EquipmentItemProto& equipment,
                                  int enchantLevel, int grade)
{
    // Level 0 skips the enchantment table, so that table needs no row for unenchanted equipment.
    const int enchanted =
        enchantLevel == 0
            ? 0
            : tables.EnchantEquipments.GetApplyEnchantValue(ProtoData::EnchantSubject(equipment.ID, enchantLevel));
    return equipment.MainPropertyRollMin + enchanted +
           tables.EquipMainStatAdd.GetAddedMainPropertyValue(equipment.eSubType, equipment.Tier, grade);
}

bool StatRules::AppliesTierFourOptions(int tier)
{
    return tier >= kFirstTierWithSpecialOptions;
}

Shared<ProtoData::PropertyT4Proto> StatRules::TierFourRow(const GameTables& tables, Property property)
{
    for (const auto& row : tables.PropertyT4Protos.Values())
        if (row->Property == property)
            return row;
    return nullptr;
}

const std::vector<float>* StatRules::RolledValues(const GameTables& tables, int grade, int tier, Property property)
{
    // The tables are keyed by grade first and then by property.
    const auto rows = tables.ItemProperties.find(grade);
    const auto row = rows == tables.ItemProperties.end() ? nullptr : rows->second.Find(property);
    const auto at = static_cast<size_t>(tier - 1);
    // Tier 4 reads element 3. For tier 0 the index has wrapped to a huge number, which the test of
    // the tier rejects. The pointer leads into the table's own row, so it is good only while the
    // tables keep that row.
    return row && tier >= 1 && at < row->ValueByTier.size() ? &row->ValueByTier[at].ValueByLevel : nullptr;
}

int StatRules::RolledLevel(const std::vector<float>& values, int level)
{
    // With 10 values, level 12 reads as 10 and level 7 stays 7; an empty list turns any positive
    // level into 0.
    return std::min(level, static_cast<int>(values.size()));
}
