#pragma once

#include "core/state/ItemRepresentation.h"
#include "ui/lists/RecyclingCell.h"

class ItemSlot;
class Label;

// The stock cell of a `RewardScrollView`: an item's card above its name or, where it has one, its chance.
class RewardCell : public Recycling::CellOf<ItemRepresentation>
{
public:
    static void Describe(Members<RewardCell>& m);

    void UpdateContent(const ItemRepresentation& item) override;

private:
    Ref<ItemSlot> mItemSlot;
    Ref<Label> mCaption;
};
