#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/state/ItemData.h"
#include "items/inventory/InventoryDetailDialog.h"
#include "items/inventory/InventoryScrollView.h"
#include "ui/window/DialogBase.h"

#include <set>

struct AutoSellChoice;
class Button;
class Label;
class TabGroup;

// The item list of the inventory with its selection of up to fifty, the sale and the dismantling.
class InventoryTabItems : public DialogBase
{
public:
    static constexpr int MAX_SELECT_COUNT = 50;
    static void Describe(Members<InventoryTabItems>& m);

    void Open(std::function<void()> callBack);
    void Close();
    void ClearItems();
    // The class bar belongs to the equipment, the rune groups and rune buttons to the runes.
    void ShowFilters(bool classes, bool runeGroups);
    // The automatic rune button says what it would do, and is off when there is nothing to do.
    void SetAutoMixButton();
    // The rune mix button follows the touched rune: shown below the highest level, usable while a copy is free.
    void CheckMaxRune(int index);
    // How many copies of that rune stack sit in the rune slots of owned souls.
    static int GetUsedRuneCount(uint64_t runeId);
    void OnOffRuneMixBtn(bool on);
    Shared<ItemData> GetFirstCellData() const;
    void RefreshItems(int currentItemIndex, int currentJobIndex, int currentRuneIndex);
    void SortByDropdown(Enumerations::ItemSortOrder sortType, bool isDescending);
    int CheckCellData(int index, bool buttonSelectType);
    int CheckCellData(const AutoSellChoice& filter);
    int CheckCellData(const Shared<ItemData>& itemData);
    void RequestSellMessage() { Start(CoReceiveSell()); }
    void RequestDismantleMessages();
    void FinishedDismantleOrSell();

    static bool IsClassFilter(const std::set<Enumerations::CharacterType>& classes, const ItemData& item);
    static bool IsEnchantFilter(const std::set<Enumerations::InventoryAutoEnchantBelowType>& limits,
                                const ItemData& item);

    const std::vector<Shared<ItemData>>& SelectedItems() const { return mHash_Item; }
    Ref<InventoryScrollView> List() const { return mScrollView; }
    Ref<InventoryDetailDialog> Detail() const { return mSelectItemDialog; }
    Shared<ItemData> LastSelectedData;
    bool ShowEquip = false;

protected:
    void OnCreate() override;

private:
    bool IsSelected(const Shared<ItemData>& item) const;
    void Unselect(const Shared<ItemData>& item);
    // Shows the stack in the detail area, and keeps the record that stands for it there in the list and the choice.
    Shared<ItemData> ShowInfo(const Shared<ItemData>& item);
    Routine CoReceiveSell();
    Routine CoReceiveDismantle();

    Ref<InventoryScrollView> mScrollView;
    Ref<InventoryDetailDialog> mSelectItemDialog;
    Ref<Label> mText_ItemCount;
    Ref<TabGroup> mJobTabGroup;
    Ref<Object> mRuneTab;
    Ref<Button> mRuneMixBtn;
    Ref<Button> mAutoRuneButton;
    Ref<Label> mAutoRuneButtonText;
    Ref<Label> mText_Empty;
    // In the order chosen; compared by identity.
    std::vector<Shared<ItemData>> mHash_Item;
    std::function<void()> mCancelCallback;
    Enumerations::ItemSortOrder mLastSortType{};
    bool mLastDescending = true;
    int mLastItemIndex = 1;
    int mLastJobIndex = 0;
    int mLastRuneIndex = 0;
};
