#pragma once

#include "core/state/ItemData.h"
#include "ui/window/DialogBase.h"

class Button;
class ConsumableInfo;
class EquipInfo;
class ItemSlot;
class Label;
class MainInventoryPanel;
class RuneInfo;
class Slider;
class SoulSlot;
class TabGroup;

// The detail area of the inventory: the touched item, who wears it, and what can be done with it.
class InventoryDetailDialog : public DialogBase
{
public:
    static void Describe(Members<InventoryDetailDialog>& m);

    void Open();
    void Close();
    // Shows the stack as the player has now looked at it (`ItemStacks::ClearGainedCount`); answers the record shown.
    Shared<ItemData> OnItemInfo(const Shared<ItemData>& item);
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
