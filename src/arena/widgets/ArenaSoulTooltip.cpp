/*
 * Shows a soul with what it wears: Fill unpacks the tooltip source, and Setup resolves the worn
 * ids to items, slot by slot.
 */
#include "arena/widgets/ArenaSoulTooltip.h"

#include "items/widgets/EquipSlot.h"
#include "ui/tooltips/ToolTipSources.h"

REGISTER_COMPONENT(ArenaSoulTooltip);

void ArenaSoulTooltip::Describe(Members<ArenaSoulTooltip>& m)
{
    m.Base<SoulTooltipBase>().Field(NAMED(mEquipSlot)).Field(NAMED(mRuneSlot));
}

void ArenaSoulTooltip::Setup(Shared<BaseSoulData> soul, Enumerations::StageType, const ItemMap& items)
{
    // Null for a slot past the end or with id 0: ids {7, 0} look up item 7 for slot 0 and give
    // null from slot 1 on.
    const auto wornAt = [&](const std::vector<uint64_t>& ids, size_t slot) {
        return slot < ids.size() && ids[slot] != 0 ? ValueOr(items, ids[slot]) : nullptr;
    };
    ShowSoul(*soul, &items);
    // Runs over the widgets, not the ids, so that slots without an item are reset too.
    for (size_t slot = 0; slot < mEquipSlot.size(); ++slot)
        mEquipSlot[slot]->SetupItemData(wornAt(soul->Equipments, slot));
    for (size_t slot = 0; slot < mRuneSlot.size(); ++slot)
        mRuneSlot[slot]->Setup(wornAt(soul->Runes, slot), true, 0);
}

void ArenaSoulTooltip::Fill(const IToolTipElementBase& source)
{
    // The cast is to a reference, so a source of another kind throws std::bad_cast.
    const auto& soul = dynamic_cast<const IToolTipSoul&>(source);
    Setup(soul.GetSoulData(), soul.GetStageType(), soul.GetItemData());
}
