#pragma once

#include "core/state/ItemData.h"
#include "core/state/ItemRepresentation.h"
#include "items/ItemOpeners.h"
#include "items/widgets/ItemScrollView.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/tooltips/ToolTipSources.h"
#include "ui/window/ResultWindow.h"

class Button;
class ItemSlot;
class Label;
class PopupRuneBase;

// A rune stack with its free copies; greyed out where the popup does not take it.
// A long press shows the rune's tooltip with all its copies.
class PopupRuneListCell : public Recycling::CellOf<Shared<ItemData>>, public IToolTipItem, public IToolTipElementBase
{
public:
    static void Describe(Members<PopupRuneListCell>& m);

    void UpdateContent(const Shared<ItemData>& item) override;
    void OnSelectionUpdate(int selected) override;
    void DisableItems() { SetEnabled(false); }
    void OnItems() { SetEnabled(true); }

    ItemRepresentation GetItemRepresentation() const override;
    Ref<UiRect> GetRectTransform() const override { return &GetRect(); }
    bool IsTootipAvailable() const override { return mItemData != nullptr; }

    Ref<PopupRuneBase> mParentRuneTab;

private:
    void OnCreate() override;
    void OnDisable() override { mItemData = nullptr; }
    void SetEnabled(bool on);

    Shared<ItemData> mItemData;
    Ref<ItemSlot> mItemSlot;
    Ref<Label> mRuneCount;
    Ref<Object> mSelectedMark;
    Ref<Object> mObj_Disable;
    Ref<Button> mButton_Current;
    int runeCount = 0;
};

// The list of processable runes with their free copies, and the gold that an action needs.
class PopupRuneBase : public PopupWindow<>
{
public:
    static void Describe(Members<PopupRuneBase>& m);

    virtual void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    virtual void OnSortButton(int tabIndex);
    virtual void OnCellClicked(int index);
    // Shows the gold that count actions need, and whether the player holds it.
    bool UpdateGold(int count, bool isUpgrade);
    int GetUsedRuneCount(uint64_t stackId) const { return ValueOr(mUsingRuneDic, stackId); }

    ItemOpeners::RuneTab mTabRune;

protected:
    void OnCreate() override;
    void ShowHeldGold();
    // The copies of the stack that no soul wears and no material slot holds.
    int FreeCopies(const ItemData& item) const { return item.Count - GetUsedRuneCount(item.ID); }

    Ref<ItemScrollView> mScrollView;
    Ref<Label> mText_NeedGold;
    Ref<Label> mText_CurrentGold;
    Ref<Object> mText_Empty;
    Ref<Object> mObj_ButtonEffect;
    int mLastSortedTypeIndex = -1;
    Shared<ItemData> mLastClickedItemData;
    OrderedMap<uint64_t, int> mUsingRuneDic;
    std::vector<Shared<ItemData>> mList_RuneMix;
};
