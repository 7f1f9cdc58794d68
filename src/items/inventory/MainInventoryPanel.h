#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/state/ItemData.h"
#include "items/inventory/InventoryTabItems.h"
#include "ui/window/ResultWindow.h"

class Button;
class DropDown;
class InventoryAutoSellFilter;
class Label;
class TabGroup;
class Toggle;

// The lobby's inventory: four tabs of items, sorting, and a select mode for selling or dismantling up to fifty.
class MainInventoryPanel : public PanelWindow<>
{
public:
    enum class ButtonTabType
    {
        Standard,
        Select
    };
    enum class ButtonActionType
    {
        Sell,
        Dismantle,
        Promote,
        Mix
    };
    static constexpr int MAX_SELECT_COUNT = 50;
    static void Describe(Members<MainInventoryPanel>& m);

    // With an item, select mode begins with it chosen for dismantling.
    WindowResult<> Open(Shared<ItemData> item = nullptr);
    void RefreshItems();
    bool Close();
    void OnBackButton() override;

    void OnValueChangeItemTab(int index);
    void OnValueChangeJobTab(int index);
    void OnSortButton(int typeIndex);
    void OnValueChangedSortOrder(bool isOn);
    void OnValueChangedDropdown(int index);
    void OnValueChangedShowItmes(bool isOn);
    void OnClickCell(int index);
    void OnClickStandardSell() { OnClickStandard(true); }
    void OnClickStandardDismantle() { OnClickStandard(false); }
    void OnClickStandard(bool isSell);
    void OnClickCancel();
    void OnClickSell();
    void OnClickDismantle();
    void OnClickAutoSelect() { Start(CoClickAutoSelect()); }
    void OnClickExpansionInventory();
    // Confirms the current action; only selling and dismantling do anything.
    void OnClickActionSelect();
    void OnClickTutorial();
    // The rune mix for the last touched rune, or for the list's first item when none was touched.
    void OpenPopupMix();
    void OpenAutoMix();

    static int GetSellGold(const ItemData& item);
    static int GetMagicPowder(const ItemData& item);

    ButtonTabType ButtonType = ButtonTabType::Standard;
    Ref<InventoryTabItems> Items() const { return mInventoryItems; }

private:
    void SetButtonInfo();
    void OnOffInteractable(int selectCount);
    void OnOffStandardObjects(bool value, bool both);
    void OnOffSelectObjects(bool value);
    void OnOffDropdown(bool isOnEquip);
    void AllOffBottomMenu();
    void SortItems(bool isEquip);
    void SortItems();
    void ItemsCancellCallbackFunc();
    void SetExpansionButton();
    Routine CoClickAutoSelect();
    Routine CoWaitExpansionInventory();
    Routine CoConfirm(bool isSell);
    // The dismantling help, then its hint again; nothing in the window starts it.
    Routine CoWaitForTutorial();

    Ref<Object> mObjStandard;
    Ref<Object> mObjSelect;
    Ref<Button> mBtnStandardSell;
    Ref<Button> mBtnStandardDismantle;
    Ref<Button> mBtnSell;
    Ref<Button> mBtnDismantle;
    Ref<Object> mObj_EquipSort;
    Ref<Object> mObj_EtcSort;
    Ref<Toggle> mToggle_Equip;
    Ref<Toggle> mToggle_Etc;
    Ref<DropDown> mDropdown_Equip;
    Ref<DropDown> mDropdown_Etc;
    Ref<Label> mText_SellSelectCount;
    Ref<Label> mText_DismantleSelectCount;
    Ref<Toggle> mToggle_ShowEquip;
    Ref<Object> mObj_ShowEquip;
    Ref<InventoryAutoSellFilter> mAutoSellFilter;
    Enumerations::ItemSortOrder mSortOrder{};
    Enumerations::SortOrder mMainSortOrder = Enumerations::SortOrder::Descending;
    bool mIgnoreSortingButtons = false;
    Ref<InventoryTabItems> mInventoryItems;
    Ref<TabGroup> mItemTabGroup;
    Ref<Button> mButton_Expansion;
    Ref<Object> mObj_TutorialInfo;
    ButtonActionType mCurrentActionType = ButtonActionType::Sell;
    int mCurrentItemIndex = 1;
    Shared<ItemData> mCurrentItemData;
};
