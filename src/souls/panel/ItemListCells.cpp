/*
 * Cells of the soul window's item lists: each shows one item and its marks, and the rune cell adds
 * the number of copies still free.
 */
#include "souls/panel/ItemListCells.h"

#include "engine/ui/Label.h"
#include "items/ItemOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"

using namespace OptionalParts;

REGISTER_COMPONENT(EquipListCell);
REGISTER_COMPONENT(RuneListCell);

void EquipListCell::Describe(Members<EquipListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mItemSlot)).Field(NAMED(mNewMark)).Field(NAMED(mSelectedMark));
}

void EquipListCell::UpdateContent(const Shared<ItemData>& item)
{
    mItemData = item;
    mItemSlot->SetupItemData(item);
}

void EquipListCell::OnSelectionUpdate(int selected)
{
    Show(mSelectedMark, selected == 1);
    // The item is dropped when a cell is disabled, so a selection update can find none; the new
    // mark is then hidden.
    Show(mNewMark, mItemData && mItemData->IsNewlyAdded);
}

void RuneListCell::OnSelectionUpdate(int selected)
{
    Show(mSelectedMark, selected == 1);
    Show(mNewMark, mItemData && mItemData->IsNewlyAdded && selected != 1);
}

void RuneListCell::Describe(Members<RuneListCell>& m)
{
    m.Base<EquipListCell>().Field(NAMED(mRuneCount));
}

void RuneListCell::UpdateContent(const Shared<ItemData>& item)
{
    EquipListCell::UpdateContent(item);
    mItemSlot->SetCountVisible(false);
    // Copies already set into slots are taken off the stack: 5 owned with 2 in use shows 3.
    mRuneCount->SetText(InterfaceUtility::FormatCurrency(item->Count - ValueOr(ItemOpeners::RunesInUse(), item->ID)));
}
