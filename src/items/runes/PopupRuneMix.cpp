/*
 * Moves copies of clicked runes into material slots, sends them to the server and shows what comes
 * back. A click runs SetupMaterials, which fills at most one slot and lowers the stack's count in
 * the player's state at once, so the slots, mList_RuneMix and that count must change together.
 * ClearSlot undoes a placement, giving the copy back unless a finished mix has used it. OnClickMix
 * starts the request, after a yes or no question in the two-slot case; on success the result is
 * applied, the slots are emptied and the list is rebuilt.
 */
#include "items/runes/PopupRuneMix.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/runes/PopupRuneBase.h"
#include "items/runes/PopupRuneUpAndMixResult.h"
#include "items/runes/RuneParts.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SlotRules.h"
#include "ui/widgets/ItemSlot.h"
#include <charconv>

REGISTER_COMPONENT(PopupRuneMix);

using namespace OptionalParts;
using namespace RuneParts;

namespace
{
constexpr int kTextAskMix = 3219;

// Runes of this level mix two at a time.
constexpr int kPairLevel = 6;

// Lowers or raises a stack's count in the player's state, replacing the record as a merge does.
void ChangeCount(uint64_t stackId, int delta)
{
    // The changed copy is stored under the same ID, so holders of the earlier record still see the
    // old count until UpdateScroll swaps it. A stack the player no longer has is skipped.
    if (const auto stack = User().GetItemData(stackId))
    {
        auto changed = stack->Copy();
        changed->Count += delta;
        User().UpdateItem(stackId, changed);
    }
}
} // namespace

void PopupRuneMix::Describe(Members<PopupRuneMix>& m)
{
    m.Base<PopupRuneBase>().Field(NAMED(mAnimator)).Field(NAMED(mMixResultSlot));
    m.Field(NAMED(mMixMaterials)).Field(NAMED(mButton_Mix)).Field(NAMED(mMixMaterial3)).Field(NAMED(mMixMaterial4));
    m.Action(NAMED(OnClickClearRune)).Action(NAMED(OnClickMix));
}

void PopupRuneMix::OnCreate()
{
    PopupRuneBase::OnCreate();
    // With nothing picked all cells match; after a pick only stacks of the same level do, and the
    // rest are greyed out.
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) {
        return !mLastClickedItemData || LevelOf(*item) == LevelOf(*mLastClickedItemData) ? 1 : 0;
    };
    mAnimator->Owner().SetActive(false);
}

WindowResult<> PopupRuneMix::Open(const Shared<ItemData>& item)
{
    const WindowResult<> result = OpenWindow();
    if (mTabRune.CloseDialogs)
        mTabRune.CloseDialogs();
    ShowHeldGold();
    mLastClickedItemData = item;
    // Before any sort mLastSortedTypeIndex is -1, which becomes tab 0. This must precede
    // SetupMaterials, whose FreeCopies check reads the in-use counts loaded here.
    OnSortButton(std::max(mLastSortedTypeIndex, 0));
    mMixResultSlot->Owner().SetActive(false);
    SetupMaterials();
    // One call of SetupMaterials places at most one copy, too few for a mix, so the button starts
    // off.
    mButton_Mix->Interactable = false;
    Show(mObj_ButtonEffect, false);
    UpdateGold(1, false);
    UpdateScroll();
    return result;
}

bool PopupRuneMix::IsFilled(int slotIndex) const
{
    return slotIndex >= 0 && slotIndex < std::ssize(mMixMaterials) && mMixMaterials[slotIndex]->Owner().IsActive();
}

bool PopupRuneMix::IsSetFourRunes() const
{
    for (int slot = 0; slot < std::ssize(mMixMaterials); ++slot)
        if (!IsFilled(slot))
            return false;
    return true;
}

bool PopupRuneMix::IsSetTwoRunes() const
{
    for (int slot = 0; slot < mMaterials; ++slot)
        if (!IsFilled(slot))
            return false;
    return true;
}

// Asked before the clicked copy is placed, so exactly one empty slot means that this copy
// completes the set. Three slots holding the given subtype yield true; a filled slot of another
// subtype yields false, and so does a two-slot mix, which leaves more than one slot empty.
bool PopupRuneMix::CheckAllSameRune(Enumerations::RuneItemType kind) const
{
    int empty = 0;
    for (int slot = 0; slot < std::ssize(mMixMaterials); ++slot)
    {
        if (!IsFilled(slot))
        {
            ++empty;
            continue;
        }
        const auto& placed = mMixMaterials[slot]->CurrentData();
        const auto rune = placed ? RuneOf(*placed) : nullptr;
        if (!rune || rune->eSubType != kind)
            return false;
    }
    return empty == 1;
}

void PopupRuneMix::OnMaterials(int slotIndex, bool on)
{
    // The index must be valid here; IsFilled checks its own, this does not.
    mMixMaterials[slotIndex]->Owner().SetActive(on);
}

void PopupRuneMix::SetupMaterials()
{
    const Shared<ItemData> picked = mLastClickedItemData;
    const auto rune = picked ? RuneOf(*picked) : nullptr;
    if (!rune)
        return;
    if (CheckAllSameRune(rune->eSubType))
    {
        const auto& first = mMixMaterials.front()->CurrentData();
        const auto firstRune = first ? RuneOf(*first) : nullptr;
        const auto next = firstRune ? ItemDataExtensions::NextLevelRune(*firstRune) : nullptr;
        mMixResultSlot->Owner().SetActive(next != nullptr);
        if (next)
            mMixResultSlot->SetupProtoItem(next->ID, 0);
    }
    if (rune->Level == kPairLevel)
    {
        mMaterials = 2;
        mMixMaterial3->SetActive(false);
        mMixMaterial4->SetActive(false);
        if (IsFilled(0) && IsFilled(1))
            return;
    }
    else
    {
        // Other methods tell the two kinds of mix apart by comparing mMaterials with 4, so
        // mMixMaterials has to hold four slots.
        mMaterials = static_cast<int>(mMixMaterials.size());
        mMixMaterial3->SetActive(true);
        mMixMaterial4->SetActive(true);
    }
    for (int slot = 0; slot < mMaterials; ++slot)
    {
        if (IsFilled(slot))
            continue;
        // The copy must still be free: the stack's count already leaves out the copies placed before.
        if (FreeCopies(*User().GetItemData(picked->ID)) < 1)
            return;
        // Lowered first, so that mList_RuneMix receives the renewed record. With 5 copies and 2 in
        // use, the check above sees 3, 2, 1 and then 0 free copies, and refuses the fourth
        // placement.
        ChangeCount(picked->ID, -1);
        OnMaterials(slot, true);
        mMixMaterials[slot]->SetupItemData(picked->ID, 0);
        mList_RuneMix.push_back(User().GetItemData(picked->ID));
        return;
    }
}

void PopupRuneMix::OnCellClicked(int index)
{
    const auto& runes = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(runes) || LevelOf(*runes[index]) >= Settings().RuneUpGradeMaxLv)
        return;
    mLastClickedItemData = runes[index];
    // Comes before UpdateMixButton, which reads the slots and the mMaterials value set here.
    SetupMaterials();
    UpdateMixButton();
    mScrollView->UpdateSelection();
    UpdateScroll();
}

void PopupRuneMix::UpdateMixButton()
{
    const bool filled = mMaterials != 4 ? IsSetTwoRunes() : IsSetFourRunes();
    // UpdateGold stands left of the && so that the price label is refreshed even while slots are
    // empty.
    mButton_Mix->Interactable = UpdateGold(1, false) && filled;
    Show(mObj_ButtonEffect, mButton_Mix->Interactable);
}

void PopupRuneMix::UpdateScroll()
{
    // The placed copies changed the stacks' records: the list shows the player's current ones.
    for (auto& shown : mScrollView->CellData())
        if (const auto current = User().GetItemData(shown->ID))
            shown = current;
    if (mLastClickedItemData)
        if (const auto current = User().GetItemData(mLastClickedItemData->ID))
            mLastClickedItemData = current;
    mScrollView->UpdateCells();
}

void PopupRuneMix::ClearSlot(int slotIndex, bool giveBack)
{
    mMixResultSlot->Owner().SetActive(false);
    if (IsFilled(slotIndex))
    {
        const auto& placed = mMixMaterials[slotIndex]->CurrentData();
        if (placed && User().GetItemData(placed->ID))
        {
            if (giveBack)
                ChangeCount(placed->ID, 1);
            // The list has one entry per placed copy, so just one is removed: clearing one of
            // three copies of a stack leaves two entries.
            const auto entry =
                std::ranges::find_if(mList_RuneMix, [&](const auto& one) { return one->ID == placed->ID; });
            if (entry != mList_RuneMix.end())
                mList_RuneMix.erase(entry);
        }
    }
    OnMaterials(slotIndex, false);
    UpdateScroll();
    mButton_Mix->Interactable = false;
    Show(mObj_ButtonEffect, false);
    if (std::ranges::none_of(std::views::iota(0, static_cast<int>(mMixMaterials.size())),
                             [this](int slot) { return IsFilled(slot); }))
    {
        // Once the last slot is empty the pick is dropped, which makes all cells match again.
        mLastClickedItemData = nullptr;
        mScrollView->UpdateSelection();
    }
}

void PopupRuneMix::ClearAll(bool giveBack)
{
    for (int slot = 0; slot < std::ssize(mMixMaterials); ++slot)
        ClearSlot(slot, giveBack);
    // ClearSlot keeps an entry whose stack is gone from the player's state; this drops such
    // leftovers.
    mList_RuneMix.clear();
}

void PopupRuneMix::Close()
{
    // Copies go back before the inventory is refreshed, so that it can show the restored counts.
    ClearAll(true);
    RefreshInventory();
    PopupRuneBase::Close();
}

OrderedMap<uint64_t, int> PopupRuneMix::PlacedStacks() const
{
    // Three copies from stack 12 and one from stack 15 give {12: 3, 15: 1}.
    OrderedMap<uint64_t, int> placed;
    for (int slot = 0; slot < std::ssize(mMixMaterials); ++slot)
        if (IsFilled(slot))
            if (const auto& item = mMixMaterials[slot]->CurrentData())
                ++placed[item->ID];
    return placed;
}

void PopupRuneMix::OnClickMix()
{
    if (mMaterials == 4)
        Start(CoWaitForMix());
    else
        Start(CoCheckForMix());
}

Routine PopupRuneMix::CoCheckForMix()
{
    const auto nameAt = [this](int slot) {
        const auto& item = mMixMaterials[slot]->CurrentData();
        const auto proto = item ? item->Proto() : nullptr;
        return proto ? StringTable::GetString(proto->iName) : std::string();
    };
    const std::string text = fmt::format("{} (<color=orange>{}</color> + <color=orange>{}</color>)\n\n\n",
                                         StringTable::GetString(kTextAskMix), nameAt(0), nameAt(1));
    const int level = mLastClickedItemData ? LevelOf(*mLastClickedItemData) : 0;
    const WindowResult<bool> answer =
        PopupManager::Instance()
            ->Open()
            .SetSampleYesNo(std::string(), text)
            .SetPrice(Enumerations::StorePaymentType::Gold,
                      InterfaceUtility::FormatCurrency(CostAt(Settings().RuneMixCost, level)))
            .AsyncResult();
    co_await answer;
    if (answer.Value())
        co_await CoWaitForMix();
}

Routine PopupRuneMix::CoWaitForMix()
{
    const OrderedMap<uint64_t, int> placed = PlacedStacks();
    if (placed.empty())
        co_return;
    // Four copies of a single stack, as in {12: 4}, are sent as an upgrade, and {12: 3, 15: 1} as
    // a mix. Two-slot mixes use RuneMixGradeRequest whether one stack or two supplied them.
    const bool upgrade = mMaterials == 4 && placed.size() == 1;
    const NetworkMessages::RuneMaterials materials{placed};
    const auto send = [&]<class Request>() { return NetworkManager::Instance().SendRequest(Request{materials}); };
    const auto request = mMaterials != 4 ? send.operator()<NetworkMessages::RuneMixGradeRequest>()
                         : upgrade       ? send.operator()<NetworkMessages::RuneUpgradeRequest>()
                                         : send.operator()<NetworkMessages::RuneMixRequest>();
    co_await request;
    // After a failure the copies stay in their slots, still missing from their stacks, until the
    // player clears them, closes the popup or succeeds on another try.
    if (!request.IsSucceeded())
        co_return;
    if (mMaterials == 4 && placed.size() > 1)
        AnalyticsHelper::LogCustomEvent("Nbuy_combie_rune_user");
    {
        // Held to the end of this block, so it spans the animation and ends before the result is
        // applied.
        const ScopeGuard lock = ScopedLock();
        mAnimator->Owner().SetActive(true);
        co_await InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator, false);
        mAnimator->Owner().SetActive(false);
    }
    // The copies were taken off their stacks as they were placed.
    request.Result().Apply(placed);
    if (const auto& made = request.Result().ResultItem)
        ResultPopup()->Open(made, upgrade);
    // The copies are spent by now; giving them back would raise the counts again.
    ClearAll(false);
    ShowHeldGold();
    OnSortButton(std::max(mLastSortedTypeIndex, 0));
    if (mTabRune.Rebuild)
        mTabRune.Rebuild(0);
}
