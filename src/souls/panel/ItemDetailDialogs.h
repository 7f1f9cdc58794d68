#pragma once

#include "core/state/BaseSoulData.h"
#include "core/state/ItemData.h"
#include "ui/window/DialogBase.h"
#include "ui/window/WindowResult.h"

class Button;
class CostumeInfo;
class ItemPropertySlot;
class ItemSlot;
class Label;
class MainSoulPanel;
class RuneInfo;
class SoulTabCostume;
class TabGroup;
class SoulTabEquip;
class SoulTabInfo;
class SoulTabRune;

// One item of the soul window in full, and what can be done with it on the soul shown: put on, take off, and for
// equipment dismantle and enchant. It steps through its page's list and compares in a second dialog.
class ItemDetailDialog : public DialogBase
{
public:
    static void Describe(Members<ItemDetailDialog>& m);

    void Close() { SetActiveCanvas(false); }
    const Shared<ItemData>& Item() const { return mItemData; }
    void OnClickCompare();
    void OnClickBeforeChangeItem() { Step(-1); }
    void OnClickAfterChangeItem() { Step(1); }

protected:
    void OnCreate() override;
    void ShowButtons(bool isEquipped);
    virtual int ListCount() const = 0;
    virtual void OpenListItem(int index) = 0;
    virtual void OpenCompare(const Shared<ItemData>& item) = 0;
    void Step(int by);

    Ref<Object> mEquipMark;
    Ref<Object> mEquipButton;
    Ref<Object> mUnEquipButton;
    Ref<ItemSlot> mBaseItemSlot;
    Ref<MainSoulPanel> mRootSoulPanel;
    Ref<SoulTabInfo> mSoulTabInfo;
    Shared<ItemData> mItemData;
    int mItemIndex = -1;
};

class EquipDetailDialog : public ItemDetailDialog
{
public:
    static void Describe(Members<EquipDetailDialog>& m);

    void Open(Shared<ItemData> item, bool isEquipped, int currentSelectedSlotIndex, int currentItemIndex);
    void OnEquipItemButton();
    void OnUnEquipItemButton();
    void OnDisposeItemButton();
    void OnClickEnchant();
    void OnClickOptionChange();
    void OnClickT4Upgrade();
    // The random properties on page 0, the tier-four ones on any other.
    void OnClickOptionTab(int index);
    // Picks the slot of the pair for an item put on with no slot chosen.
    void SetupAutoWearItems();
    int SlotIndex() const { return mSlotIndex; }
    // The inventory, with the item chosen for dismantling; afterwards the soul window is shown afresh. No control of
    // the dialog starts it.
    Routine CoWaitForInventory();

    // What dismantling yields; 0 for an item that is not equipment.
    static int GetMagicPowder(const ItemData& item);

private:
    int ListCount() const override;
    void OpenListItem(int index) override;
    void OpenCompare(const Shared<ItemData>& item) override;
    Routine CoEquip();
    Routine CoUnEquip();
    Routine CoDismantle();
    Routine CoWaitForEnchant();
    // Hides the dialog at once; the soul window is shown afresh once the popup closes.
    void HideFor(WindowResult<> popup);
    // Which of the growth buttons the item offers, by the game's data mode and the item's tier.
    void ShowGrowthButtons();
    void ShowItemLines();

    Ref<Object> mDicompositionButton;
    Ref<Button> mOptionChangeButton;
    Ref<Label> mItemNameText;
    Ref<Label> mExpireTimeText;
    Ref<Label> mGradeText;
    Ref<Label> mMainOptionText;
    Ref<Label> mSubOptionText;
    Ref<Label> mMinLevelText;
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots;
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots2;
    Ref<Button> mButton_Enchant;
    Ref<Button> mButtonT4Upgrade;
    Ref<Object> mOption1;
    Ref<Object> mOption2;
    Ref<TabGroup> mTabOption;
    Ref<EquipDetailDialog> mCompareDialog;
    Ref<SoulTabEquip> mEquip;
    int mSlotIndex = -1;
};

class RuneDetailDialog : public ItemDetailDialog
{
public:
    static void Describe(Members<RuneDetailDialog>& m);

    void Open(Shared<ItemData> item, bool isEquipped, int currentItemIndex);
    void OnEquipItemButton();
    void OnUnEquipItemButton();
    void OnClickRuneUpgrade();
    void OnClickRuneCombine();
    // The first free slot that the soul may use, or -1.
    int AutoSetupRuneIndex() const;
    static bool IsSameRune(int first, int second) { return first == second; }

private:
    int ListCount() const override;
    void OpenListItem(int index) override;
    void OpenCompare(const Shared<ItemData>& item) override;
    Routine CoEquip();
    Routine CoUnEquip();
    RoutineOf<bool> CoTakeOut(Shared<BaseSoulData> soul, int slot, Shared<ItemData> rune);

    Ref<Object> mSynthesisButton;
    Ref<RuneInfo> mRuneInfo;
    Ref<Label> mExpireTimeText;
    Ref<RuneDetailDialog> mCompareDialog;
    Ref<SoulTabRune> mRuneTab;
};

class CostumeDetailDialog : public ItemDetailDialog
{
public:
    static void Describe(Members<CostumeDetailDialog>& m);

    void Open(Shared<ItemData> item, int slot, bool isEquipped, int currentItemIndex);
    void OnEquipItemButton();
    void OnUnEquipItemButton();
    int SlotIndex() const { return mSlotIndex; }

private:
    int ListCount() const override;
    void OpenListItem(int index) override;
    void OpenCompare(const Shared<ItemData>& item) override;
    Routine CoEquip();
    Routine CoUnEquip();

    Ref<CostumeInfo> mCostumeInfo;
    Ref<CostumeDetailDialog> mCompareDialog;
    Ref<SoulTabCostume> mCostumeTab;
    int mSlotIndex = -1;
};
