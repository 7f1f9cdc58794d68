#pragma once

#include "ui/window/ResultWindow.h"

class Button;
class Label;
struct ItemData;

// Offers to clear room when the inventory is full: it sells or dismantles the low-value equipment that nobody wears,
// leads into automatic rune processing, or opens the inventory. It is made anew for each opening.
class InventoryFullPopup : public PopupWindow<>
{
public:
    static void Describe(Members<InventoryFullPopup>& m);

    // Makes the popup when none is open, and ends when it has closed.
    static Routine CoOpenOne();

    WindowResult<> Open();
    void SetEquipGarbageItem();
    const std::vector<uint64_t>& GarbageItems() const { return listGarbageItem; }

    void OnClickedSell();
    void OnClickedDismantle();
    void OnclickedAutoUpgrade();
    void OnClickedInventroy();
    void OnClickedCancel() { Close(); }
    void OnBackButton() override { Close(); }
    void Close();

private:
    Routine PlaySellITem();
    Routine PlayDismantle();

    Ref<Label> mTitleText;
    Ref<Label> mContentsText;
    Ref<Label> mRuneText;
    Ref<Button> mDismantleBtn;
    Ref<Button> mSellBtn;
    Ref<Button> mAutoRuneBtn;
    std::vector<uint64_t> listGarbageItem;
};
