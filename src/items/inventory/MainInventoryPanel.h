#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/state/ItemData.h"
#include "items/inventory/InventoryScrollView.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

#include <set>

class Button;
class ConsumableInfo;
class DropDown;
class EquipInfo;
class ItemSlot;
class Label;
class MainInventoryPanel;
class RuneInfo;
class Slider;
class SoulSlot;
class TabGroup;
class Toggle;

// What the automatic selection picks: each set that is not empty narrows the choice.
struct AutoSellChoice
{
    bool IsCanceled = false;
    std::set<Enumerations::CharacterType> Hash_SelectCharacterType;
    std::set<Enumerations::ItemGradeType> Hash_SelectGradeType;
    std::set<Enumerations::InventoryAutoEnchantBelowType> Hash_SelectEnchantType;
    std::set<int> Hash_SelectTier;
};

// The choice of classes, grades, an enchant limit and tiers for the automatic selection. The switches are stored as
// they change.
class InventoryAutoSellFilter : public PopupWindow<AutoSellChoice>
{
public:
    using ResultFilter = AutoSellChoice;
    static void Describe(Members<InventoryAutoSellFilter>& m);

    WindowResult<ResultFilter> Open();
    void OnClickSelectAll(bool isOn);
    void OnValueChangedJobToggle(int index);
    void OnValueChangedGradeToggle(int index);
    void OnValueChangedEnchantToggle(int index);
    void OnValueChangedTierToggle(int index);
    void OnClickConfirm() { Close(); }
    void OnClickCancel();
    void OnBackButton() override;

private:
    void UpdateButtonSelectDec();
    void Close();

    std::vector<Ref<Toggle>> mToggleList_Job;
    std::vector<Ref<Toggle>> mToggleList_Grade;
    std::vector<Ref<Toggle>> mToggleList_Enchant;
    std::vector<Ref<Toggle>> mToggleList_Tier;
    std::vector<Ref<Label>> mText_Enchants;
    Ref<Label> mText_SelectAllButton;
    Ref<Toggle> mToggleSelectAll;
    ResultFilter mFilter;
    bool mSelectAll = false;
    bool mMuted = false;
};

// The detail area of the inventory: the touched item, who wears it, and what can be done with it.
class InventoryDetailDialog : public DialogBase
{
public:
    static void Describe(Members<InventoryDetailDialog>& m);

    void Open();
    void Close();
    void OnItemInfo(const Shared<ItemData>& item);
    void OnItemObjects(bool show);
    void OffItemInfo() { OnItemObjects(false); }
    void OnClickEnchant() { Start(CoGrowth(0)); }
    void OnClickUpgradeT4Equipment() { Start(CoGrowth(1)); }
    void OnClickOptionChange() { Start(CoGrowth(2)); }
    void OnClickUse() { Start(CoUseItem(mUseItemCount)); }
    void OnClickPlus();
    void OnClickMinus();
    void OnValueChangeCount(float value);
    // Page 0 holds the random properties, any other the tier-four ones.
    void OnValueChangeEquipOption(int index);
    const Shared<ItemData>& CurrentItem() const { return mCurrentItemData; }

private:
    Routine CoGrowth(int action);
    Routine CoUseItem(int useCount);
    void ShowUseCount();
    // The first page, with the bar hidden.
    void ResetOptionPages();

    Ref<Object> mObj_ItemInfo;
    Ref<Object> mObjItemOption;
    Ref<Object> mObjItemOption2;
    Ref<Object> mObjTab;
    Ref<TabGroup> mTabGroup;
    Ref<Object> mObj_ExistItemInfo;
    Ref<Label> mText_ItemName;
    Ref<Label> mText_InfoTitle;
    Ref<ItemSlot> mBaseItemSlot;
    Ref<ConsumableInfo> mConsumablesInfo;
    Ref<EquipInfo> mEquipInfo;
    Ref<RuneInfo> mRuneInfo;
    Ref<MainInventoryPanel> mInventoryPanel;
    Ref<Object> mObj_EquipInfo;
    Ref<Object> mEquippedSoulInfo;
    Ref<SoulSlot> mSoulSlot;
    Ref<Label> mSoulNameText;
    Ref<Button> mBtn_Enchant;
    Ref<Button> mBtn_OptionChange;
    Ref<Button> mBtn_Upgrade;
    Ref<Object> mObj_UseItem;
    Ref<Label> mUseCountText;
    Ref<Slider> mSlider_Count;
    Ref<Button> mBtn_Use;
    Shared<ItemData> mCurrentItemData;
    int mUseItemCount = 0;
};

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
