#pragma once

#include "core/state/ItemData.h"
#include "ui/lists/RecyclingCell.h"

class ItemSlot;
class Label;

// A piece of equipment or a costume in a list of the soul window.
class EquipListCell : public Recycling::CellOf<Shared<ItemData>>
{
public:
    static void Describe(Members<EquipListCell>& m);

    void UpdateContent(const Shared<ItemData>& item) override;
    void OnSelectionUpdate(int selected) override;

protected:
    void OnDisable() override { mItemData = nullptr; }

    Shared<ItemData> mItemData;
    Ref<ItemSlot> mItemSlot;
    Ref<Object> mNewMark;
    Ref<Object> mSelectedMark;
};

// A rune stack, with the copies that no slot holds.
class RuneListCell : public EquipListCell
{
public:
    static void Describe(Members<RuneListCell>& m);

    void UpdateContent(const Shared<ItemData>& item) override;
    // A selected rune hides its new mark.
    void OnSelectionUpdate(int selected) override;

private:
    Ref<Label> mRuneCount;
};
