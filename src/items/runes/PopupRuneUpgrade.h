/*
 * Declares the popup for upgrading copies of a single stack several times in one request. It
 * builds on the list, selection and gold display of PopupRuneBase and adds the count, which the
 * buttons and the input field change through SetCount.
 */
#pragma once

#include "core/state/ItemData.h"
#include "core/state/ItemRepresentation.h"
#include "items/ItemOpeners.h"
#include "items/runes/PopupRuneBase.h"
#include "items/widgets/ItemScrollView.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/tooltips/ToolTipSources.h"
#include "ui/window/ResultWindow.h"

class Animator;
class Button;
class ItemSlot;
class Label;
class TextInput;
class PopupRuneBase;

// Upgrades one rune stack: four copies give one copy of the next level, up to 99 times at once.
class PopupRuneUpgrade : public PopupRuneBase
{
public:
    static constexpr int MIN_ITEM_COUNT = 1;
    static constexpr int MAX_ITEM_COUNT = 99;

    static void Describe(Members<PopupRuneUpgrade>& m);

    WindowResult<> Open(const Shared<ItemData>& item);
    void OnCellClicked(int index) override;
    void OnClickMinus();
    void OnClickPlus();
    void OnClickMin();
    void OnClickMax();
    // Text that is no whole number, or asks for more than the copies allow, leaves the count
    // unchanged.
    void OnEndEditCount(std::string text);
    void OnClickUpgrade() { Start(CoWaitForUpgradeRune()); }

    int ItemCount() const { return mItemCount; }

private:
    void OnCreate() override;
    void SetupRune();
    void Refresh();
    void SetCount(int count);
    // Upgrades that the copies allow, worn ones included.
    int MostByCopies() const;
    // Gold for one upgrade at the selected rune's level, or 0 without a selection.
    int Cost() const;
    Routine CoWaitForUpgradeRune();

    Ref<ItemSlot> mSelectRuneInfo;
    Ref<ItemSlot> mResultRuneInfo;
    Ref<Label> mText_RuneCount;
    Ref<Button> mButton_Upgrade;
    Ref<TextInput> mInputField_ItemCount;
    Ref<Animator> mAnimator;
    // Counts upgrades, not copies; the copies needed are this times RuneUpgradeCount.
    int mItemCount = MIN_ITEM_COUNT;
};
