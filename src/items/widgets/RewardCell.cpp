/*
 * Fills one reward card from an item record: the slot draws the item, the caption its chance or
 * name.
 */
#include "items/widgets/RewardCell.h"

#include "core/state/ItemLookup.h"
#include "core/text/StringTable.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(RewardCell);

void RewardCell::Describe(Members<RewardCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mItemSlot)).Optional(NAMED(mCaption));
}

void RewardCell::UpdateContent(const ItemRepresentation& item)
{
    const int name = ItemLookup::NameIdOf(item);
    mItemSlot->Owner().SetActive(name != 0);
    mItemSlot->Setup(item);
    // A `Percent` of 25 is captioned "25%"; at 0 the caption falls back to the name.
    OptionalParts::SetText(mCaption, item.Percent > 0 ? Format("{0}%", item.Percent) : StringTable::GetString(name));
}
