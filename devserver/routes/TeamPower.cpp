// Every sum below is taken in the order, and with the float arithmetic, in which the game takes it, so that the
// server's number is the one that the player sees on the team panel.

#include "devserver/routes/TeamPower.h"

#include "core/data/GameTables.h"
#include "devserver/routes/StoreGoods.h"

#include <cmath>

namespace DevServer
{
namespace
{
using Property = Enumerations::ItemPropertyType;
using Stat = Enumerations::SoulStatusType;
using Properties = std::map<Property, float>;

constexpr int kFirstTierWithSpecialOptions = 4;
constexpr float kSpeedAndAimWeight = 0.5f;
constexpr float kHpWeight = 0.05f;
constexpr float kPowerPerSkillLevel = 0.03f;
// An active skill and the passive, each at its first level.
constexpr int kStartingSkillLevel = 2;
constexpr float kPriestFactor = 1.2f;
constexpr uint64_t kPassHpBuffId = 1003;
// Added to the sum of the two passes' ids, it gives the key of the buffs for holding both.
constexpr int kBothPassesKey = 10000000;

// The stats that combat power weighs.
constexpr Stat kWeighed[] = {
    Stat::PhysicalAttack,    Stat::MagicalAttack, Stat::PhysicalDefence, Stat::MagicalDefence, Stat::Hp,
    Stat::HitRate,           Stat::Dodge,         Stat::Critical,        Stat::AttackSpeed,    Stat::DefencePenerate,
    Stat::CriticalMultiplier};

// Tables store most properties in percent, the rules use fractions.
bool IsPercent(Property property)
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

void AddStored(Properties& properties, Property property, float stored)
{
    properties[property] += IsPercent(property) ? stored * 0.01f : stored;
}

float Of(const Properties& properties, Property property)
{
    return ValueOr(properties, property, 0.0f);
}

class Rules
{
public:
    Rules(const GameTables& tables, Account& owner) : mTables(tables), mOwner(owner), mPassHpFactor(PassHpFactor()) {}

    int Power(const Team& team) const
    {
        std::vector<const Soul*> souls;
        for (const int id : team)
            if (const Soul* soul = id == 0 ? nullptr : FindValue(mOwner.Souls, id))
                souls.push_back(soul);
        const auto bonds = Bonds(souls);
        int power = 0;
        for (const Soul* soul : souls)
            power += Power(*soul, bonds);
        return power;
    }

private:
    using Bond = std::pair<Shared<ProtoData::SynergyProto>, int>;

    const GameTables& mTables;
    Account& mOwner;
    float mPassHpFactor;

    // Of the last package of that user type, or 0.
    int PassId(int userType) const
    {
        int id = 0;
        for (const auto& [key, package] : mTables.Packages)
            id = package->mUserType == userType ? package->ID : id;
        return id;
    }

    bool Holds(int package) const
    {
        const auto row = mTables.Packages.Find(package);
        return row && ReportsPurchase(mOwner, *row);
    }

    // Holding both monthly passes raises every fighter's health.
    float PassHpFactor() const
    {
        const int normal = PassId(Enumerations::kNormalPassUser);
        const int premium = PassId(Enumerations::kPremiumPassUser);
        if (!Holds(normal) || !Holds(premium))
            return 1;
        int percent = 0;
        if (const auto master = mTables.Packagebuff_masters.Find(normal + premium + kBothPassesKey))
            for (const int id : master->buff_id)
                if (const auto buff = mTables.Package_buffs.Find(id))
                    percent = buff->ID == kPassHpBuffId ? buff->property_value : percent;
        return static_cast<float>(percent + 100) / 100;
    }

    std::vector<Shared<ProtoData::SynergyProto>> UnlockedBonds(const ProtoData::SoulProto& soul) const
    {
        std::vector<Shared<ProtoData::SynergyProto>> bonds;
        for (const int id : soul.Synergies)
            if (auto synergy = mTables.Synergies.Find(id); id != 0 && synergy && !synergy->IsLocked())
                bonds.push_back(std::move(synergy));
        return bonds;
    }

    Shared<ProtoData::SoulProto> ProtoOf(const Soul& soul) const { return mTables.Souls.Find(soul.Id); }

    static bool HasBond(const ProtoData::SoulProto& soul, int synergy)
    {
        return std::ranges::count(soul.Synergies, synergy) > 0;
    }

    // Each bond that enough of the team share, with how many share it, in the order the game finds them.
    std::vector<Bond> Bonds(const std::vector<const Soul*>& souls) const
    {
        std::vector<Bond> bonds;
        for (const Soul* soul : souls)
        {
            const auto proto = ProtoOf(*soul);
            for (const auto& synergy : proto ? UnlockedBonds(*proto) : std::vector<Shared<ProtoData::SynergyProto>>())
            {
                const auto count = std::ranges::count_if(souls, [&](const Soul* member) {
                    const auto other = ProtoOf(*member);
                    return other && HasBond(*other, synergy->ID);
                });
                if (count >= synergy->MinCount && std::ranges::find(bonds, synergy, &Bond::first) == bonds.end())
                    bonds.emplace_back(synergy, static_cast<int>(count));
            }
        }
        return bonds;
    }

    const std::vector<float>* ValuesByLevel(const Item& item, int tier, Property type) const
    {
        const auto grade = mTables.ItemProperties.find(item.Grade);
        const auto row = grade == mTables.ItemProperties.end() ? nullptr : grade->second.Find(type);
        const auto at = static_cast<size_t>(tier - 1);
        return row && at < row->ValueByTier.size() ? &row->ValueByTier[at].ValueByLevel : nullptr;
    }

    // A rolled property at its level, which reads no further than the table goes.
    std::optional<float> Rolled(const Item& item, int tier, const ItemOption& option) const
    {
        const std::vector<float>* values = ValuesByLevel(item, tier, option.Type);
        const int level = values ? std::min(option.Level, static_cast<int>(values->size())) : 0;
        return level >= 1 ? std::optional((*values)[static_cast<size_t>(level - 1)]) : std::nullopt;
    }

    Shared<ProtoData::PropertyT4Proto> TierFour(Property type) const
    {
        for (const auto& [id, row] : mTables.PropertyT4Protos)
            if (row->Property == type)
                return row;
        return nullptr;
    }

    void AddEquipment(const Item& item, Properties& properties) const
    {
        const auto proto = mTables.Items.Find(item.ProtoId).As<ProtoData::EquipmentItemProto>();
        if (!proto)
            return;
        const int enchanted = item.EnchantLevel == 0 ? 0
                                                     : mTables.EnchantEquipments.GetApplyEnchantValue(
                                                           ProtoData::EnchantSubject(item.ProtoId, item.EnchantLevel));
        const int main = proto->MainPropertyRollMin + enchanted +
                         mTables.EquipMainStatAdd.GetAddedMainPropertyValue(proto->eSubType, proto->Tier, item.Grade);
        AddStored(properties, proto->MainPropertyType, static_cast<float>(main));
        if (item.SubProperty.Type != Property::None)
        {
            const std::vector<float>* values = ValuesByLevel(item, proto->Tier, item.SubProperty.Type);
            const auto level = static_cast<size_t>(item.SubProperty.Level);
            if (values && level >= 1 && level <= values->size())
                AddStored(properties, item.SubProperty.Type, (*values)[level - 1]);
        }
        for (const ItemOption& option : item.Options)
            if (option.Type != Property::None && !TierFour(option.Type))
                if (const std::optional<float> value = Rolled(item, proto->Tier, option))
                    AddStored(properties, option.Type, *value);
        if (proto->Tier < kFirstTierWithSpecialOptions)
            return;
        for (const ItemOption& option : item.Options)
            if (const auto special = TierFour(option.Type))
                AddStored(properties, option.Type,
                          static_cast<float>(special->GetEnchantValue(special->GetEnchantGrade(item.EnchantLevel))));
    }

    void AddRune(const Item& item, Properties& properties) const
    {
        if (const auto proto = mTables.Items.Find(item.ProtoId).As<ProtoData::RuneItemProto>())
            AddStored(properties, proto->MainProperty.Type, proto->MainProperty.Value);
    }

    void AddCostume(const Item& item, Properties& properties) const
    {
        if (const auto proto = mTables.Items.Find(item.ProtoId).As<ProtoData::CostumeItemProto>())
            for (const auto& property : proto->MainProperties)
                if (property.Type != Property::None)
                    AddStored(properties, property.Type, property.Value);
    }

    template <size_t Slots>
    void AddWorn(const std::array<uint64_t, Slots>& slots, Properties& properties,
                 void (Rules::*add)(const Item&, Properties&) const) const
    {
        for (const uint64_t id : slots)
            if (const Item* item = id == 0 ? nullptr : FindValue(mOwner.Items, id))
                (this->*add)(*item, properties);
    }

    Properties Attributions(const Soul& soul) const
    {
        Properties properties;
        const auto add = [&](Enumerations::ESoulAttributionCategory category, Property property) {
            const auto rows = mTables.SoulAttributionProtos.find(category);
            const auto row = property == Property::None || rows == mTables.SoulAttributionProtos.end()
                                 ? nullptr
                                 : rows->second.Find(property);
            if (row && !row->values.empty())
                AddStored(properties, property, row->values[0]);
        };
        for (const auto& attribution : soul.Attributions)
        {
            if (!attribution)
                continue;
            add(Enumerations::ESoulAttributionCategory::ATK, attribution->Attack);
            add(Enumerations::ESoulAttributionCategory::DEF, attribution->Defence);
        }
        return properties;
    }

    float BaseStat(const ProtoData::SoulProto& proto, const Soul& soul, Stat stat) const
    {
        const auto& settings = mTables.GameSettings;
        const auto grade = static_cast<size_t>(soul.Grade - 1);
        const float gradeFactor =
            soul.Grade > 0 && grade < proto.GradeStatBonus.size() ? proto.GradeStatBonus[grade] : 1;
        const auto row = mTables.Stats.Find(soul.Level);
        const auto scaled = [&](float value, int ProtoData::StatProto::* column) {
            return gradeFactor * (value * static_cast<float>(row ? *row.*column : 0));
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
        case Stat::Critical: return proto.fCriticalChance;
        case Stat::AttackSpeed: return settings.SoulBaseAttackSpeed;
        case Stat::DefencePenerate: return settings.SoulBasePeneration;
        case Stat::CriticalMultiplier: return settings.SoulBaseCriticalMultiplier;
        default: return 0;
        }
    }

    float Raised(const Properties& properties, float base, Stat stat) const
    {
        using enum Enumerations::ItemPropertyType;
        const auto of = [&](Property property) { return Of(properties, property); };
        const auto scaled = [&](Property percent, Property tierFour) {
            return (of(percent) + of(tierFour) + 1) * base;
        };
        const auto raised = [&](Property amount, Property tierFour) { return base + of(amount) + of(tierFour); };
        switch (stat)
        {
        case Stat::PhysicalAttack: return (1 + of(AttackBonusPercent)) * base + of(AttackBonus);
        case Stat::MagicalAttack: return scaled(MagicBonusPercent, T4_MagicBonusPercent) + of(MagicBonus);
        case Stat::PhysicalDefence:
            return scaled(PhysicalDefenceBonusPercent, T4_PhysicalDefenceBonusPercent) + of(PhysicalDefenceBonus);
        case Stat::MagicalDefence: return scaled(MagicDefBonusPercent, T4_MagicDefenceBonusPercent) + of(MagicDefBonus);
        case Stat::Hp:
            return mPassHpFactor * ((of(PctFinalHpModifier) + 1) * (of(Hp) + scaled(HpPercent, T4_HpBonusPercent)));
        case Stat::HitRate: return raised(HitRatePercent, T4_HitratePercent);
        case Stat::Dodge: return base + of(Dodge);
        case Stat::Critical: return scaled(CriticalPercent, T4_CriticalPercent) + of(Critical);
        case Stat::AttackSpeed: return scaled(AttackSpeed, T4_AttackSpeed);
        case Stat::DefencePenerate: return scaled(PenetratePercent, T4_PenetratePercent);
        case Stat::CriticalMultiplier: return raised(CriticalDamagePercent, T4_CriticalDamagePercent);
        default: return base;
        }
    }

    int SkillLevel(const Soul& soul) const
    {
        const auto active = [&](int id) {
            const auto skill = mTables.Skills.Find(id);
            return skill ? skill->iLevel : 0;
        };
        const auto passive = mTables.Passives.Find(soul.Passive);
        return std::max(active(soul.Skills[0]), active(soul.Skills[1])) + (passive ? passive->iLevel : 0);
    }

    int Power(const Soul& soul, const std::vector<Bond>& bonds) const
    {
        const auto proto = ProtoOf(soul);
        if (!proto)
            return 0;
        Properties properties;
        AddWorn(soul.Equipment, properties, &Rules::AddEquipment);
        AddWorn(soul.Runes, properties, &Rules::AddRune);
        AddWorn(soul.Costumes, properties, &Rules::AddCostume);
        for (const auto& [property, value] : Attributions(soul))
            properties[property] += value;
        for (const auto& [synergy, count] : bonds)
            if (HasBond(*proto, synergy->ID) && synergy->IncreaseHp > 0)
                properties[Property::HpPercent] +=
                    synergy->IncreaseHp + synergy->IncreaseHpAdd * static_cast<float>(count - synergy->MinCount);
        std::map<Stat, float> stats;
        for (const Stat stat : kWeighed)
            stats[stat] = Raised(properties, BaseStat(*proto, soul, stat), stat);

        const float criticalGain =
            (stats[Stat::CriticalMultiplier] + 1) - mTables.GameSettings.SoulBaseCriticalMultiplier;
        const float attack = std::max(stats[Stat::MagicalAttack], stats[Stat::PhysicalAttack]);
        const float critical = stats[Stat::Critical] * criticalGain;
        const float offence = attack * ((critical + 1) + stats[Stat::DefencePenerate]) +
                              (attack * ((stats[Stat::HitRate] - 1) + stats[Stat::AttackSpeed])) * kSpeedAndAimWeight;
        const float raw = (stats[Stat::PhysicalDefence] + stats[Stat::MagicalDefence]) * stats[Stat::Dodge] +
                          (stats[Stat::Hp] * kHpWeight + offence);
        const float skillFactor = static_cast<float>(SkillLevel(soul) - kStartingSkillLevel) * kPowerPerSkillLevel + 1;
        const float classFactor = proto->eClassType == Enumerations::CharacterType::Priest ? kPriestFactor : 1;
        return static_cast<int>(std::floor(classFactor * (skillFactor * raw)));
    }
};
} // namespace

int TeamPower(const GameTables& tables, Account& owner, const Team& team)
{
    return Rules(tables, owner).Power(team);
}
} // namespace DevServer
