/*
 * Expands the rows of the enchant table, which cover ranges of levels, into one step per level,
 * and answers what an item's next step costs and what its past steps gave. The constructor groups
 * the rows by item id, then builds steps for each listed weapon and for each pair of type and
 * tier. Lookups go through StepsOf, which picks between the two maps. Some of them also read the
 * current GameTables, so those must be in place before the call.
 */
#include "core/data/records/EnchantEquipmentProto.h"

#include "core/data/GameTables.h"
#include "core/data/records/References.h"

namespace ProtoData
{

namespace
{

constexpr int kTypeAndTierRows = 0;
// Groups by type and tier get this many steps whatever their rows' EnchantMax; a weapon takes its
// count from its last row.
constexpr int kTypeAndTierStepCount = 10;

// Keeps a running total beside each step. With rows for levels 0-2 and 2-3 worth 5 and 10, a count
// of 3 gives values 5, 5, 10 and totals 5, 10, 20.
EnchantEquipmentProtoSet::Steps BuildSteps(const EnchantEquipmentProtoSet::Rows& rows, int count)
{
    EnchantEquipmentProtoSet::Steps steps;
    int total = 0;
    for (int level = 0; level < count; ++level)
    {
        // The upper bound is exclusive, so ranges 0-5 and 5-10 cover level 5 once.
        const auto covers = [&](const auto& row) { return row->EnchantMin <= level && level < row->EnchantMax; };
        if (std::ranges::count_if(rows, covers) != 1)
            throw std::logic_error(fmt::format("exactly one row must cover enchant level {} in the group of row {}",
                                               level, rows.front()->ID));

        const EnchantEquipmentProto& row = **std::ranges::find_if(rows, covers);
        total += row.EnchantValue;
        steps.push_back({row.EnchantValue, total, row.EnchantGold, row.EnchantPercent, row.MaterialInfos});
    }
    return steps;
}

} // namespace

EnchantEquipmentProtoSet::EnchantEquipmentProtoSet(const Rows& rows)
{
    for (const auto& row : rows)
        mItemIdDictionary[row->ItemID].push_back(row);
    if (!mItemIdDictionary.contains(kTypeAndTierRows))
        throw std::logic_error("the enchant table has no rows by type and tier");

    // The last row sets the number of steps, so a weapon's row with the highest EnchantMax must
    // come last in the table.
    for (const auto& [itemId, own] : mItemIdDictionary)
        if (itemId != kTypeAndTierRows)
            mWeaponEnchants[itemId] = BuildSteps(own, own.back()->EnchantMax);

    std::map<std::pair<Enumerations::EquipmentItemType, int>, Rows> groups;
    for (const auto& row : mItemIdDictionary.at(kTypeAndTierRows))
        groups[{row->SubType, row->Tier}].push_back(row);
    for (const auto& [key, group] : groups)
        mOtherEnchant[key] = BuildSteps(group, kTypeAndTierStepCount);
}

// Holds a fully enchanted item on its last step: with 10 steps, level 10 gives index 9.
int EnchantEquipmentProtoSet::GetEnchantLevelIndex(EnchantSubject item, bool weapon) const
{
    return std::min(item.EnchantLevel, static_cast<int>(StepsOf(item, weapon).size()) - 1);
}

int EnchantEquipmentProtoSet::GetEnchantItemId(EnchantSubject item, int index) const
{
    const GameTables& tables = GameTables::Current();
    // Tiers count from 1 and the list from 0. This test comes first because the level is not
    // clamped in the lookup below.
    if (item.EnchantLevel >= tables.GameSettings.MaxEnchantLevel.at(tables.Items[item.ProtoID]->Tier - 1))
        return 0;
    return StepsOf(item, IsWeapon(item)).at(item.EnchantLevel).MaterialInfos.at(index).ID;
}

// Takes the first upgrade whose main material is this item, or 0 when it is the material of none.
int EnchantEquipmentProtoSet::GetUpgradeT4Gold(EnchantSubject item) const
{
    for (const auto& upgrade : GameTables::Current().UpgradeEquipmentProtos.Values())
        if (upgrade->MainMaterialID == item.ProtoID)
            return upgrade->UpgradeGold;
    return 0;
}

const EnchantEquipmentProtoSet::Steps& EnchantEquipmentProtoSet::StepsOf(EnchantSubject item, bool weapon) const
{
    if (weapon)
        return mWeaponEnchants.at(item.ProtoID);
    // A weapon without rows of its own also ends up here and uses the steps of its type and tier.
    const auto& equipment = GameTables::Current().Items.equipment[item.ProtoID];
    return mOtherEnchant.at({equipment->eSubType, equipment->Tier});
}

const EnchantEquipmentProtoSet::EnchantInfo& EnchantEquipmentProtoSet::NextStep(EnchantSubject item) const
{
    const bool weapon = IsWeapon(item);
    return StepsOf(item, weapon).at(GetEnchantLevelIndex(item, weapon));
}

// Level n was reached by step n - 1, so level 3 reads index 2; the max keeps level 0 from a
// negative index.
const EnchantEquipmentProtoSet::EnchantInfo& EnchantEquipmentProtoSet::LastStep(EnchantSubject item) const
{
    return StepsOf(item, IsWeapon(item)).at(std::max(item.EnchantLevel - 1, 0));
}

void EnchantEquipmentProto::EnchantMaterialInfo::Describe(Members<EnchantMaterialInfo>& m)
{
    m.Column("enchant_item{0}_id", NAMED(ID), To::Row("item"));
    m.Column("enchant_item{0}_cnt", NAMED(NeedCount));
    m.Column("enchant_item{0}_quicklinkType", NAMED(QuickLink_Type));
}

void EnchantEquipmentProto::Describe(Members<EnchantEquipmentProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("main_type", NAMED(ItemID), To::Row("item"));
    m.Column("sub_type", NAMED(SubType));
    m.Column("tier", NAMED(Tier));
    m.Column("invoke_val01_min", NAMED(EnchantMin));
    m.Column("invoke_val01_max", NAMED(EnchantMax));
    m.Column("enchant_val", NAMED(EnchantValue));
    m.Column("enchant_gold", NAMED(EnchantGold));
    m.Nested(1, 3, NAMED(MaterialInfos));
    m.Column("enchant_percent", NAMED(EnchantPercent));
    m.Column("enchant_locked", NAMED(LockType));
}

} // namespace ProtoData
