#pragma once

#include "core/state/ItemData.h"
#include "core/state/ItemRepresentation.h"
#include "items/runes/RuneProcessing.h"
#include "items/widgets/ItemScrollView.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/tooltips/ToolTipSources.h"
#include "ui/window/ResultWindow.h"

class Animator;
class Button;
class ItemSlot;
class Label;
class RuneInfo;
class TextInput;
class Toggle;

// The rune obtained by an upgrade or a mix.
class PopupRuneUpAndMixResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupRuneUpAndMixResult>& m);

    WindowResult<> Open(const Shared<ItemData>& item, bool isUpgrade);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    void OnCreate() override;

    Ref<Label> mText_Title;
    Ref<RuneInfo> mInfo;
    Ref<ItemSlot> mSlotItems;
    Ref<Label> mText_ItemName;
    Ref<Animator> mAnimator;
};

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

    RuneProcessing::RuneTab mTabRune;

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
    int Cost() const;
    Routine CoWaitForUpgradeRune();

    Ref<ItemSlot> mSelectRuneInfo;
    Ref<ItemSlot> mResultRuneInfo;
    Ref<Label> mText_RuneCount;
    Ref<Button> mButton_Upgrade;
    Ref<TextInput> mInputField_ItemCount;
    Ref<Animator> mAnimator;
    int mItemCount = MIN_ITEM_COUNT;
};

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

// One planned action of the automatic processing: the four copies it consumes.
struct RuneMixCandidate
{
    bool Include = true;
    std::array<uint64_t, 4> ItemIds{};
    std::array<int, 4> Materials{};
};

enum class RuneAutoMode
{
    Mix = 0,
    Upgrade = 1,
};

class RuneAutoMixScrollView : public Recycling::RecyclingList<RuneMixCandidate>
{
};

class PopupRuneAutoMix;

class RuneAutoMixCandidateCell : public Recycling::CellOf<RuneMixCandidate>
{
public:
    static void Describe(Members<RuneAutoMixCandidateCell>& m);

    void UpdateContent(const RuneMixCandidate& candidate) override;
    void ToggleInclude(bool on);

private:
    std::vector<Ref<ItemSlot>> materials;
    Ref<ItemSlot> resultRune;
    Ref<Object> randomResult;
    Ref<Toggle> includeToggle;
    int mIndex = -1;
};

// Processes many runes after one confirmation: every free stack of four copies or more upgrades once, or else the free
// runes of each level are drawn at random four at a time and mixed.
class PopupRuneAutoMix : public PopupWindow<>
{
public:
    static void Describe(Members<PopupRuneAutoMix>& m);

    WindowResult<> Open();
    WindowResult<> OpenAutoUpgrade();
    WindowResult<> OpenAutoMixable();
    int CalculateTotalCost();
    void OnListItemIncludeToggled(bool) { CalculateTotalCost(); }
    void OnClickConfirm();
    void Close();
    void OnBackButton() override { Close(); }

    RuneAutoMode Mode() const { return _autoMode; }
    std::vector<RuneMixCandidate>& Candidates();

    RuneProcessing::RuneTab soulTabRune;

private:
    WindowResult<> Show(std::vector<RuneMixCandidate> candidates, int title, int warning);
    Routine CoWaitForUpgradeRune();
    Routine CoWaitForMixRune();
    Routine CoShowObtained(std::vector<ItemRepresentation> obtained);

    Ref<RuneAutoMixScrollView> scrollView;
    Ref<Label> totalCostText;
    Ref<Label> windowTitleText;
    Ref<Label> topWarningMessage;
    RuneAutoMode _autoMode = RuneAutoMode::Mix;
};
