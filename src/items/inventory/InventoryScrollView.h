#pragma once

#include "core/state/ItemData.h"
#include "ui/lists/RecyclingList.h"

class ItemSlot;

// The inventory's list: which items each tab shows, and in which order.
class InventoryScrollView : public Recycling::RecyclingList<Shared<ItemData>>
{
public:
    enum class ItemTabType
    {
        All,
        Equipments,
        Runes,
        Usables,
        Consumables
    };

    // The items that a tab lists, with the class filter (0 all, 1 to 6 a class, equipment only), the show-worn switch
    // (equipment only) and the rune group (0 all, 1 to 4).
    static std::vector<Shared<ItemData>> GetItemData(const ItemMap& items, ItemTabType tab, int jobIndex,
                                                     bool showEquip, int runeIndex);
    static Enumerations::CharacterType IsClassFilter(const ItemData& item);
    static int SortItemTab(Enumerations::ItemType type);
    // Every key from high to low; ascending is the exact mirror.
    static void Sort(std::vector<Shared<ItemData>>& items, Enumerations::ItemSortOrder sortType, bool isDescending);

    void SortByDropdown(Enumerations::ItemSortOrder sortType, bool isDescending);

protected:
    // As many square cells of the template's size as fit stand in a line, and they grow to fill its breadth.
    void OnLateUpdate() override;

private:
    float mSmallestCell = 0;
    float mFittedWidth = -1;
};

// One item of the inventory list, with its marks for worn and selected.
class InventoryListCell : public Recycling::CellOf<Shared<ItemData>>
{
public:
    static void Describe(Members<InventoryListCell>& m);

    const Shared<ItemData>& ItemData() const { return mItemData; }
    void UpdateContent(const Shared<::ItemData>& item) override;
    void OnSelectionUpdate(int selected) override;

protected:
    void OnDisable() override { mItemData = nullptr; }

private:
    Shared<::ItemData> mItemData;
    Ref<ItemSlot> mItemSlot;
    Ref<Object> mSelectedMark;
    Ref<Object> mObj_Wear;
};
