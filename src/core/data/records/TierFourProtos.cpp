/*
 * Turns an enchant level into a star grade and the grade into a property value, and binds the
 * tier-four columns. ValueAt chains the two steps.
 */
#include "core/data/records/TierFourProtos.h"

#include "core/data/records/References.h"

namespace ProtoData
{

namespace
{

enum ValueRule
{
    kExactGrade = 1,
    kAtLeastFirstGrade = 2
};

} // namespace

// The scan does not stop early, so the last matching position wins. With thresholds 3, 6 and 9,
// level 7 gives 1. Level 3 gives 0 and so does level 2; IsEnchantApply tells those two apart.
int PropertyT4Proto::GetEnchantGrade(int enchantLevel) const
{
    int grade = 0;
    for (int i = 0; i < std::ssize(Enchant); ++i)
        if (Enchant[i] <= enchantLevel)
            grade = i;
    return grade;
}

bool PropertyT4Proto::IsEnchantApply(int enchantLevel) const
{
    return std::ranges::any_of(Enchant, [&](int threshold) { return threshold <= enchantLevel; });
}

// EnchantGrade picks the rule. For a grade of -1 the first rule throws from at(), while the second
// uses entry 0. A grade beyond the list throws under both, and any other rule yields 0.
int PropertyT4Proto::GetEnchantValue(int grade) const
{
    switch (EnchantGrade)
    {
    case kExactGrade: return EnchantValue.at(grade);
    case kAtLeastFirstGrade: return EnchantValue.at(std::max(grade, 0));
    default: return 0;
    }
}

void UpgradeEquipmentProto::UpgradeMeterialInfo::Describe(Members<UpgradeMeterialInfo>& m)
{
    // The d2 format pads the slot number, giving material01_id and material02_id.
    m.Column("material{0:d2}_id", NAMED(ID), To::Row("item"));
    m.Column("material{0:d2}_cnt", NAMED(NeedCount));
    m.Column("material{0:d2}_quicklinkType", NAMED(QuickLink_Type));
}

void UpgradeEquipmentProto::Describe(Members<UpgradeEquipmentProto>& m)
{
    m.Column("id", NAMED(ID));
    m.Column("main_material", NAMED(MainMaterialID), To::Row("item"));
    m.Column("upgrade_gold", NAMED(UpgradeGold));
    m.Nested(1, 2, NAMED(MaterialInfos));
    m.Column("upgrade_item", NAMED(UpgradeItem), To::Row("item"));
    m.Split("property", NAMED(Properties));
}

void PropertyT4Proto::Describe(Members<PropertyT4Proto>& m)
{
    m.Column("id", NAMED(ID));
    m.Column("sub_type", NAMED(SubType));
    m.Column("property", NAMED(Property));
    m.Column("value_type", NAMED(ValueType));
    m.Column("enchant_grade", NAMED(EnchantGrade));
    m.Split("enchant", NAMED(Enchant));
    m.Split("enchant_val", NAMED(EnchantValue));
}

} // namespace ProtoData
