#pragma once

#include "core/state/ItemData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class EquipInfo;
class ItemPropertySlot;
class ItemScrollView;
class ItemSlot;
class Label;
class PropertyScrollView;
class SimpleDialog;
class TabGroup;
class Toggle;

// A ticket or a spare piece that can pay for rolling an item's options again.
class PopupItemOptionChangeListCell : public Recycling::CellOf<Shared<ItemData>>
{
public:
    static void Describe(Members<PopupItemOptionChangeListCell>& m);

    void UpdateContent(const Shared<ItemData>& item) override;
    void OnSelectionUpdate(int selected) override;

protected:
    void OnDisable() override { mItemData = nullptr; }

private:
    Shared<ItemData> mItemData;
    Ref<ItemSlot> mItemSlot;
    Ref<Object> mSelectedMark;
};

// The properties before and after a change; it answers true to roll again.
class PopupItemOptionChangeResult : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupItemOptionChangeResult>& m);

    WindowResult<bool> Open(const Shared<ItemData>& before, const Shared<ItemData>& after);
    void OnClickRetry() { Finish(true); }
    void Close() { Finish(false); }
    void OnBackButton() override { Close(); }

private:
    void Finish(bool again);

    Ref<ItemSlot> mSlotItem;
    Ref<EquipInfo> mInfo;
    Ref<Object> mTitleTextObject;
    std::vector<Ref<ItemPropertySlot>> mAfterPropertySlots;
};

// Rolls the unlocked random properties of one piece again, paid with a ticket or a spare piece of its kind, and locks
// or unlocks single properties.
class PopupItemOptionChange : public PopupWindow<>
{
public:
    static constexpr int OPTION_TICKET_ID = 205001;
    static constexpr int OPTION_LOCK_ID = 233001;
    static constexpr int MOON_PIECE_ID = 226012;

    static void Describe(Members<PopupItemOptionChange>& m);

    // What can pay for a change of the item, tickets and the special material first.
    static std::vector<Shared<ItemData>> Materials(const ItemData& item);
    // The property types that the item can roll, in the table's order.
    static std::vector<Enumerations::ItemPropertyType> RollableTypes(const ItemData& item);

    WindowResult<> Open(const Shared<ItemData>& item);
    void Refresh(const Shared<ItemData>& item);
    void Close();
    void OnBackButton() override { Close(); }

    void OnClickCell(int index);
    void OnClickOptionChange() { Start(CoOptionChange()); }
    void OnclickedMatrial();
    void OnclickedMatrial2();
    void OnValueChangedLock_1(bool on) { OnValueChangedLock(0, on); }
    void OnValueChangedLock_2(bool on) { OnValueChangedLock(1, on); }
    void OnValueChangedLock_3(bool on) { OnValueChangedLock(2, on); }
    void OnValueChangedLock_4(bool on) { OnValueChangedLock(3, on); }
    void OnChangeTab(int index);
    void OnValueChangeOption(int index);

    const Shared<ItemData>& ChosenMaterial() const { return mLastSelectedData; }
    const Shared<ItemData>& ChosenSpecialMaterial() const { return mLastMatrialSelectedData; }

protected:
    void OnCreate() override;

private:
    void OnValueChangedLock(int place, bool on);
    void ShowMaterialSlot(ItemSlot& slot, const Shared<ItemData>& choice);
    void ShowRandomProperties();
    void UpdateLockTicketCount();
    Routine CoOptionChange();
    Routine CoLockOption(int place);
    Routine CoUnlockOption(int place);
    void SetLockedInUserData(int place, bool locked);

    Ref<Object> mEffectAnimationRoot;
    Ref<ItemSlot> mChangeSlotItem;
    Ref<ItemSlot> mMaterialSlotItem;
    Ref<ItemSlot> mMaterialSlotItem2;
    Ref<ItemScrollView> mScrollView;
    Ref<PropertyScrollView> mPropertyScrollView;
    Ref<Label> mText_OptionLockTicket;
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots;
    std::vector<Ref<ItemPropertySlot>> mPropertiesSlots2;
    std::vector<Ref<Toggle>> mToggle_Lock;
    Ref<TabGroup> mTabGroup;
    std::vector<Ref<SimpleDialog>> mTabContents;
    Ref<Object> mText_Empty;
    Ref<TabGroup> m_TabGroup;
    // Said on the tier-four page of a piece that has none.
    Ref<Object> mText_NoTierFour;
    Shared<ItemData> mChangeItem;
    Shared<ItemData> mLastSelectedData;
    Shared<ItemData> mLastMatrialSelectedData;
    int mOptionLockItemCount = 0;
    bool _recvToggleEvent = false;
};
