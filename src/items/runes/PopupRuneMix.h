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
class PopupRuneBase;

// Mixes four runes of one level into one of the next, or two of the level below the last. Each placed copy is taken
// off its stack at once, and given back when its slot is cleared or the popup closes.
class PopupRuneMix : public PopupRuneBase
{
public:
    static void Describe(Members<PopupRuneMix>& m);

    WindowResult<> Open(const Shared<ItemData>& item);
    void Close() override;
    void OnCellClicked(int index) override;
    void OnClickClearRune(int slotIndex) { ClearSlot(slotIndex, true); }
    void OnClickMix();

    bool IsSetFourRunes() const;
    bool IsSetTwoRunes() const;
    bool CheckAllSameRune(Enumerations::RuneItemType kind) const;
    int Materials() const { return mMaterials; }

private:
    void OnCreate() override;
    void SetupMaterials();
    void ClearSlot(int slotIndex, bool giveBack);
    void ClearAll(bool giveBack);
    void OnMaterials(int slotIndex, bool on);
    bool IsFilled(int slotIndex) const;
    void UpdateScroll();
    void UpdateMixButton();
    OrderedMap<uint64_t, int> PlacedStacks() const;
    Routine CoCheckForMix();
    Routine CoWaitForMix();

    Ref<Animator> mAnimator;
    Ref<ItemSlot> mMixResultSlot;
    std::vector<Ref<ItemSlot>> mMixMaterials;
    Ref<Button> mButton_Mix;
    Ref<Object> mMixMaterial3;
    Ref<Object> mMixMaterial4;
    int mMaterials = 4;
};
