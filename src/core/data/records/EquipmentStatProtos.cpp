/*
 * Answers two questions about equipment stats: how likely a sub-property is to be rolled on a
 * piece, and how much a grade adds to its main stat. The rest ties table columns to the records
 * behind those answers.
 */
#include "core/data/records/EquipmentStatProtos.h"

#include "core/data/records/ItemProto.h"
#include "core/data/records/References.h"

namespace ProtoData
{

int ItemPropertyProto::RollChance(const EquipmentItemProto& equipment) const
{
    using enum Enumerations::EquipmentItemType;
    switch (equipment.eSubType)
    {
    case WEAPON:
        // Special weapons have a weight of their own, apart from that of ordinary weapons.
        return equipment.SpecialType == Enumerations::EquipmentItemSpecialType::S_WEAPON ? prob_s_weapon : prob_weapon;
    case HELM: return prob_helm;
    case BRACELET: return prob_bracelet;
    case BOOTS: return prob_boots;
    case EARRING: return prob_earring;
    case NECKLESS: return prob_neckless;
    case RING: return prob_ring;
    // Other types of equipment never roll the property.
    default: return 0;
    }
}

// Tests each key before using it, as at() would throw. Grades count from 1: with bonuses 4, 8, 12,
// grade 3 gives 12, while grades 0 and 4 give 0.
int EquipGradeStatProtoSet::GetAddedMainPropertyValue(Enumerations::EquipmentItemType type, int tier, int grade) const
{
    const auto byTier = RawValues.find(type);
    if (byTier == RawValues.end() || !byTier->second.contains(tier))
        return 0;
    const std::vector<int>& byGrade = byTier->second.at(tier);
    return grade >= 1 && grade <= std::ssize(byGrade) ? byGrade[grade - 1] : 0;
}

void EquipGradeStatProto::Describe(Members<EquipGradeStatProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("tier", NAMED(Tier));
    m.Column("sub_type", NAMED(SubType));
    m.Split("added_main_val", NAMED(AddedMainStat));
}

void ItemPropertyProto::ValueInfo::Describe(Members<ValueInfo>& m)
{
    m.Split("value_T{0}", NAMED(ValueByLevel));
}

void ItemPropertyProto::Describe(Members<ItemPropertyProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("property", NAMED(type));
    m.Column("potential_type", NAMED(ItemGrade));
    // Tiers 1 to 4 fill {0}, so value_T1 lands at index 0, which is why ValueByTier is read by
    // tier - 1.
    m.Nested(1, 4, NAMED(ValueByTier));
    m.Column("prob_s_weapon", NAMED(prob_s_weapon));
    m.Column("prob_weapon", NAMED(prob_weapon));
    m.Column("prob_boots", NAMED(prob_boots));
    m.Column("prob_helm", NAMED(prob_helm));
    m.Column("prob_ring", NAMED(prob_ring));
    m.Column("prob_neckless", NAMED(prob_neckless));
    m.Column("prob_earring", NAMED(prob_earring));
    m.Column("prob_bracelet", NAMED(prob_bracelet));
}

} // namespace ProtoData
