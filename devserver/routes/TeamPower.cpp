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

// Adds to what the map already holds, so equipment, runes and costumes that raise the same
// property sum up. Each stored value goes through `ResolvePercent` on its own, before the sum.
void AddStored(PropertyMap& properties, Property property, float stored)
{
    properties[property] += StatRules::ResolvePercent(property, stored);
}

// Holding the monthly passes may raise every fighter's health.
float PassHpFactor(const GameTables& tables, Account& owner)
{
    // A package counts as held only if its row is still in the tables and the account reports it
    // as bought; an id without a row counts as not held.
    const auto holds = [&](int package) {
        const auto row = tables.Packages.Find(package);
        return row && ReportsPurchase(owner, *row);
    };
    return StatRules::PowerHpFactor(tables, StatRules::HeldPasses(tables, holds));
}

// Keeps references to the tables and the items, so an instance must not outlive either. Both
// `TeamPower` functions build one for a single call.
class Rules
{
public:
    Rules(const GameTables& tables, const ItemMap& items, float passHpFactor)
        : mTables(tables), mItems(items), mPassHpFactor(passHpFactor)
    {
    }

    int Power(const std::vector<const Soul*>& souls) const
    {
        // The bonds depend on the whole team, so they are worked out once, before any soul's own
        // power.
        const auto bonds = Bonds(souls);
        int power = 0;
        for (const Soul* soul : souls)
            power += Power(*soul, bonds);
        return power;
    }

private:
    using Bond = StatRules::Bond;

    const GameTables& mTables;
    const ItemMap& mItems;
    float mPassHpFactor;

    Shared<ProtoData::SoulProto> ProtoOf(const Soul& soul) const { return mTables.Souls.Find(soul.Id); }

    // A soul whose row is gone neither counts nor is counted.
    std::vector<Bond> Bonds(const std::vector<const Soul*>& souls) const
    {
        // These bare pointers outlast the handles that `ProtoOf` returns in the loop, so they rely
        // on the tables keeping the rows.
        std::vector<const ProtoData::SoulProto*> protos;
        for (const Soul* soul : souls)
            if (const auto proto = ProtoOf(*soul))
                protos.push_back(&*proto);
        return StatRules::TeamBonds(mTables, protos);
    }

    // May be null, when the tables have no values for this grade, tier and type; both callers
    // check.
    const std::vector<float>* ValuesByLevel(const Item& item, int tier, Property type) const
    {
        return StatRules::RolledValues(mTables, item.Grade, tier, type);
    }

    // A rolled option at its level. Where the tables have no value for it, as after they changed under the stored
    // item, the option adds nothing rather than failing the request.
    std::optional<float> Rolled(const Item& item, int tier, const ItemOption& option) const
    {
        const std::vector<float>* values = ValuesByLevel(item, tier, option.Type);
        // Levels count from 1 and the vector from 0, so level 3 reads `(*values)[2]`. A level of 0
        // stands for no value.
        const int level = values ? StatRules::RolledLevel(*values, option.Level) : 0;
        return level >= 1 ? std::optional((*values)[static_cast<size_t>(level - 1)]) : std::nullopt;
    }

    // Serves as a test as well as a lookup: a row means that the option belongs to the second pass
    // of `AddEquipment`, null that it belongs to the first.
    Shared<ProtoData::PropertyT4Proto> TierFour(Property type) const { return StatRules::TierFourRow(mTables, type); }

    // Adds the main property, then the sub property, the ordinary options and last the tier-four
    // ones. Float sums depend on their order, so moving a step can change the last digits of the
    // power. An item whose row is gone or is no equipment adds nothing.
    void AddEquipment(const Item& item, PropertyMap& properties) const
    {
        const auto proto = mTables.Items.Find(item.ProtoId).As<ProtoData::EquipmentItemProto>();
        if (!proto)
            return;
        AddStored(properties, proto->MainPropertyType,
                  static_cast<float>(StatRules::EquipmentMainValue(mTables, *proto, item.EnchantLevel, item.Grade)));
        if (item.SubProperty.Type != Property::None)
        {
            // The sub property's level is used as stored, without the `RolledLevel` step that the
            // options take. With five values, level 5 reads the last, while 0 and 6 add nothing; a
            // negative level turns into a huge `size_t` and fails the upper bound.
            const std::vector<float>* values = ValuesByLevel(item, proto->Tier, item.SubProperty.Type);
            const auto level = static_cast<size_t>(item.SubProperty.Level);
            if (values && level >= 1 && level <= values->size())
                AddStored(properties, item.SubProperty.Type, (*values)[level - 1]);
        }
        for (const ItemOption& option : item.Options)
            if (option.Type != Property::None && !TierFour(option.Type))
                if (const std::optional<float> value = Rolled(item, proto->Tier, option))
                    AddStored(properties, option.Type, *value);
        // The first pass has skipped the tier-four options, so on a piece of any other tier they
        // count for nothing.
        if (!StatRules::AppliesTierFourOptions(proto->Tier))
            return;
        // A tier-four option's value follows the item's enchant level; the option's own level is
        // not read.
        for (const ItemOption& option : item.Options)
            if (const auto special = TierFour(option.Type))
                AddStored(properties, option.Type, static_cast<float>(special->ValueAt(item.EnchantLevel)));
    }

    // Only the row's main property counts: the enchant level, grade and options of the stored rune
    // change nothing.
    void AddRune(const Item& item, PropertyMap& properties) const
    {
        if (const auto proto = mTables.Items.Find(item.ProtoId).As<ProtoData::RuneItemProto>())
            AddStored(properties, proto->MainProperty.Type, proto->MainProperty.Value);
    }

    // A costume's row may list several properties; entries of type `None` are skipped.
    void AddCostume(const Item& item, PropertyMap& properties) const
    {
        if (const auto proto = mTables.Items.Find(item.ProtoId).As<ProtoData::CostumeItemProto>())
            for (const auto& property : proto->MainProperties)
                if (property.Type != Property::None)
                    AddStored(properties, property.Type, property.Value);
    }

    // Slot arrays of different lengths share this loop, with `add` choosing how an item is read.
    // An id of 0 is an empty slot, and an id that the item map lacks is passed over.
    template <size_t Slots>
    void AddWorn(const std::array<uint64_t, Slots>& slots, PropertyMap& properties,
                 void (Rules::*add)(const Item&, PropertyMap&) const) const
    {
        for (const uint64_t id : slots)
            if (const Item* item = id == 0 ? nullptr : FindValue(mItems, id))
                (this->*add)(*item, properties);
    }

    // Summed in a map of its own, which `Power` then adds to the worn total one property at a
    // time. Adding each value straight to that total could round differently.
    PropertyMap Attributions(const Soul& soul) const
    {
        PropertyMap properties;
        // Adds nothing if the property is `None`, the category has no rows, the property has no
        // row there, or the row has no values. Only the first value of a row is read.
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

    // A skill or passive whose row is not found counts as level 0, so a soul with an empty skill
    // place still gets a result.
    int SkillLevel(const Soul& soul) const
    {
        const auto active = [&](int id) {
            const auto skill = mTables.Skills.Find(id);
            return skill ? skill->iLevel : 0;
        };
        const auto passive = mTables.Passives.Find(soul.Passive);
        return StatRules::SkillLevel(active(soul.Skills[0]), active(soul.Skills[1]), passive ? passive->iLevel : 0);
    }

    // A soul without a row yields 0, in keeping with `Bonds`, which leaves it out of the team's
    // count.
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
        // The count is the team's, but a bond raises only the souls that have it themselves.
        for (const auto& [synergy, count] : bonds)
            if (StatRules::HasBond(*proto, synergy->ID))
                StatRules::AddBond(properties, *synergy, count);
        const StatRules::Standing standing{
            .Level = soul.Level, .Grade = soul.Grade, .SkillLevel = SkillLevel(soul), .HpFactor = mPassHpFactor};
        return StatRules::SoulPower(mTables, *proto, standing, properties);
    }
};
} // namespace

// Empty places and souls that the owner no longer has are left out, so a short team is simply
// summed over fewer souls. The pointers lead into `owner.Souls`, which must stay unchanged until
// the sum is done.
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
    // `Rules` keeps a reference to the item map. With an empty one, any item id left on a soul
    // finds nothing, and the factor of 1 stands for holding no pass.
    static const ItemMap kNothingWorn;
    std::vector<const Soul*> team;
    for (const Soul& soul : souls)
        team.push_back(&soul);
    return Rules(tables, kNothingWorn, 1).Power(team);
}
} // namespace DevServer
