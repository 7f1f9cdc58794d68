// What a soul wears, its attributions and its bonds, gathered from the stored records as the game gathers them from
// the loaded ones, in the same order and with the same float arithmetic; the tables' rules (`StatRules`) turn them
// into the number that the player sees on the team panel.

#include "devserver/routes/TeamPower.h"

#include "core/data/GameTables.h"
#include "core/data/StatRules.h"
#include "devserver/routes/StoreGoods.h"

namespace DevServer
{
namespace
{
using Property = Enumerations::ItemPropertyType;

// Added to the sum of the two passes' ids, it gives the key of the buffs for holding both.
constexpr int kBothPassesKey = 10000000;

void AddStored(PropertyMap& properties, Property property, float stored)
{
    properties[property] += StatRules::ResolvePercent(property, stored);
}

// Of the last package of that user type, or 0.
int PassId(const GameTables& tables, int userType)
{
    int id = 0;
    for (const auto& [key, package] : tables.Packages)
        id = package->mUserType == userType ? package->ID : id;
    return id;
}

// Holding both monthly passes raises every fighter's health.
float PassHpFactor(const GameTables& tables, Account& owner)
{
    const auto holds = [&](int package) {
        const auto row = tables.Packages.Find(package);
        return row && ReportsPurchase(owner, *row);
    };
    const int normal = PassId(tables, Enumerations::kNormalPassUser);
    const int premium = PassId(tables, Enumerations::kPremiumPassUser);
    if (!holds(normal) || !holds(premium))
        return 1;
    std::vector<Shared<ProtoData::Package_buff>> buffs;
    if (const auto master = tables.Packagebuff_masters.Find(normal + premium + kBothPassesKey))
        for (const int id : master->buff_id)
            if (auto buff = tables.Package_buffs.Find(id))
                buffs.push_back(std::move(buff));
    return StatRules::PassHpFactor(buffs);
}

class Rules
{
public:
    Rules(const GameTables& tables, const std::map<uint64_t, Item>& items, float passHpFactor)
        : mTables(tables), mItems(items), mPassHpFactor(passHpFactor)
    {
    }

    int Power(const std::vector<const Soul*>& souls) const
    {
        const auto bonds = Bonds(souls);
        int power = 0;
        for (const Soul* soul : souls)
            power += Power(*soul, bonds);
        return power;
    }

private:
    using Bond = std::pair<Shared<ProtoData::SynergyProto>, int>;

    const GameTables& mTables;
    const std::map<uint64_t, Item>& mItems;
    float mPassHpFactor;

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

    void AddEquipment(const Item& item, PropertyMap& properties) const
    {
        const auto proto = mTables.Items.Find(item.ProtoId).As<ProtoData::EquipmentItemProto>();
        if (!proto)
            return;
        AddStored(properties, proto->MainPropertyType,
                  static_cast<float>(StatRules::EquipmentMainValue(mTables, *proto, item.EnchantLevel, item.Grade)));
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
        if (!StatRules::AppliesTierFourOptions(proto->Tier))
            return;
        for (const ItemOption& option : item.Options)
            if (const auto special = TierFour(option.Type))
                AddStored(properties, option.Type, static_cast<float>(special->ValueAt(item.EnchantLevel)));
    }

    void AddRune(const Item& item, PropertyMap& properties) const
    {
        if (const auto proto = mTables.Items.Find(item.ProtoId).As<ProtoData::RuneItemProto>())
            AddStored(properties, proto->MainProperty.Type, proto->MainProperty.Value);
    }

    void AddCostume(const Item& item, PropertyMap& properties) const
    {
        if (const auto proto = mTables.Items.Find(item.ProtoId).As<ProtoData::CostumeItemProto>())
            for (const auto& property : proto->MainProperties)
                if (property.Type != Property::None)
                    AddStored(properties, property.Type, property.Value);
    }

    template <size_t Slots>
    void AddWorn(const std::array<uint64_t, Slots>& slots, PropertyMap& properties,
                 void (Rules::*add)(const Item&, PropertyMap&) const) const
    {
        for (const uint64_t id : slots)
            if (const Item* item = id == 0 ? nullptr : FindValue(mItems, id))
                (this->*add)(*item, properties);
    }

    PropertyMap Attributions(const Soul& soul) const
    {
        PropertyMap properties;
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

    int SkillLevel(const Soul& soul) const
    {
        const auto active = [&](int id) {
            const auto skill = mTables.Skills.Find(id);
            return skill ? skill->iLevel : 0;
        };
        const auto passive = mTables.Passives.Find(soul.Passive);
        return StatRules::SkillLevel(active(soul.Skills[0]), active(soul.Skills[1]), passive ? passive->iLevel : 0);
    }

    int Power(const Soul& soul, const std::vector<Bond>& bonds) const
    {
        const auto proto = ProtoOf(soul);
        if (!proto)
            return 0;
        PropertyMap properties;
        AddWorn(soul.Equipment, properties, &Rules::AddEquipment);
        AddWorn(soul.Runes, properties, &Rules::AddRune);
        AddWorn(soul.Costumes, properties, &Rules::AddCostume);
        for (const auto& [property, value] : Attributions(soul))
            properties[property] += value;
        for (const auto& [synergy, count] : bonds)
            if (HasBond(*proto, synergy->ID))
                StatRules::AddBond(properties, *synergy, count);
        const StatRules::Standing standing{
            .Level = soul.Level, .Grade = soul.Grade, .SkillLevel = SkillLevel(soul), .HpFactor = mPassHpFactor};
        return StatRules::SoulPower(mTables, *proto, standing, properties);
    }
};
} // namespace

int TeamPower(const GameTables& tables, Account& owner, const Team& team)
{
    std::vector<const Soul*> souls;
    for (const int id : team)
        if (const Soul* soul = id == 0 ? nullptr : FindValue(owner.Souls, id))
            souls.push_back(soul);
    return Rules(tables, owner.Items, PassHpFactor(tables, owner)).Power(souls);
}

int TeamPower(const GameTables& tables, const std::vector<Soul>& souls)
{
    static const std::map<uint64_t, Item> kNothingWorn;
    std::vector<const Soul*> team;
    for (const Soul& soul : souls)
        team.push_back(&soul);
    return Rules(tables, kNothingWorn, 1).Power(team);
}
} // namespace DevServer
