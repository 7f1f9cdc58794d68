/*
 * Lets the player choose a rune stack and a number of upgrades, then sends them as one request.
 * Every change of the number goes through SetCount, which rewrites the input field and has Refresh
 * recompute the price, the copies needed and the state of the button. The player's stacks are
 * touched only after the server confirms, when CoWaitForUpgradeRune applies the result, shows the
 * new rune and rebuilds the list.
 */
#include "items/runes/PopupRuneUpgrade.h"

#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/runes/PopupRuneBase.h"
#include "items/runes/PopupRuneUpAndMixResult.h"
#include "items/runes/RuneParts.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SlotRules.h"
#include "ui/widgets/ItemSlot.h"
#include <charconv>

REGISTER_COMPONENT(PopupRuneUpgrade);

using namespace OptionalParts;
using namespace RuneParts;

namespace
{
// A whole number typed into a count field; none for any other text.
std::optional<int> ReadWholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12a" gives none, as does a number too large for int.
    // "-3" is read as -3 and left for the caller to clamp.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}
} // namespace

void PopupRuneUpgrade::Describe(Members<PopupRuneUpgrade>& m)
{
    m.Base<PopupRuneBase>().Field(NAMED(mSelectRuneInfo)).Field(NAMED(mResultRuneInfo)).Field(NAMED(mText_RuneCount));
    m.Field(NAMED(mButton_Upgrade)).Field(NAMED(mInputField_ItemCount));
    m.Field(NAMED(mAnimator)).Action(NAMED(OnClickMinus)).Action(NAMED(OnClickPlus)).Action(NAMED(OnClickMin));
    m.Action(NAMED(OnClickMax)).Action(NAMED(OnClickUpgrade)).Action(NAMED(OnEndEditCount));
}

void PopupRuneUpgrade::OnCreate()
{
    PopupRuneBase::OnCreate();
    // Compares the records themselves, not their IDs, so the selection has to be the very object
    // that the list holds.
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) { return item == mLastClickedItemData ? 1 : 0; };
    mAnimator->Owner().SetActive(false);
}

WindowResult<> PopupRuneUpgrade::Open(const Shared<ItemData>& item)
{
    const WindowResult<> result = OpenWindow();
    if (mTabRune.CloseDialogs)
        mTabRune.CloseDialogs();
    // Both slots are hidden first, because SetupRune shows them only if the rune has a next level.
    mSelectRuneInfo->Owner().SetActive(false);
    mResultRuneInfo->Owner().SetActive(false);
    mButton_Upgrade->Interactable = false;
    Show(mObj_ButtonEffect, false);
    mLastClickedItemData = item;
    SetupRune();
    Show(mText_Empty, false);
    ShowHeldGold();
    OnSortButton(std::max(mLastSortedTypeIndex, 0));
    // Runs after OnSortButton, since Refresh computes the free copies from the in-use counts
    // loaded there.
    SetCount(MIN_ITEM_COUNT);
    return result;
}

void PopupRuneUpgrade::SetupRune()
{
    const auto rune = mLastClickedItemData ? RuneOf(*mLastClickedItemData) : nullptr;
    const auto next = rune ? ItemDataExtensions::NextLevelRune(*rune) : nullptr;
    if (!next)
        return mResultRuneInfo->Owner().SetActive(false);
    mResultRuneInfo->Owner().SetActive(true);
    mResultRuneInfo->SetupProtoItem(next->ID, 0);
    mSelectRuneInfo->Owner().SetActive(true);
    mSelectRuneInfo->SetupProtoItem(rune->ID, 0);
}

void PopupRuneUpgrade::OnCellClicked(int index)
{
    const auto& runes = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(runes))
        return;
    PopupRuneBase::OnCellClicked(index);
    SetupRune();
    SetCount(MIN_ITEM_COUNT);
}

void PopupRuneUpgrade::SetCount(int count)
{
    mItemCount = count;
    mInputField_ItemCount->SetTextSilently(ToText(mItemCount));
    Refresh();
}

void PopupRuneUpgrade::Refresh()
{
    // Without a selection the labels and the button keep their last state, so code that drops the
    // selection must reset them itself.
    if (!mLastClickedItemData)
        return;
    const bool goldOk = UpdateGold(mItemCount, true);
    const int free = FreeCopies(*mLastClickedItemData);
    // With a setting of 4, three upgrades need 12 copies; 10 free ones show "10/12" and turn the
    // button off. A rune without a next level turns it off too.
    const int need = mItemCount * Settings().RuneUpgradeCount;
    mText_RuneCount->SetText(fmt::format("{}/{}", free, need));
    mText_RuneCount->SetColor(InterfaceUtility::SetColorByCondition(free, need));
    mButton_Upgrade->Interactable =
        goldOk && free >= need && ItemDataExtensions::NextLevelRune(*RuneOf(*mLastClickedItemData));
    Show(mObj_ButtonEffect, mButton_Upgrade->Interactable);
}

int PopupRuneUpgrade::MostByCopies() const
{
    // At least 1, to avoid dividing by zero. With 4 per upgrade, 11 copies allow 2. As worn copies
    // count here, Refresh may still refuse the chosen number.
    const int perUpgrade = std::max(Settings().RuneUpgradeCount, 1);
    return mLastClickedItemData ? mLastClickedItemData->Count / perUpgrade : 0;
}

int PopupRuneUpgrade::Cost() const
{
    return mLastClickedItemData ? CostAt(Settings().RuneUpgradeCost, LevelOf(*mLastClickedItemData)) : 0;
}

void PopupRuneUpgrade::OnClickPlus()
{
    const int next = mItemCount + 1;
    // The product is taken in 64 bits. At the upper limit the next value of 100 is cut back to 99.
    if (next <= MostByCopies() && static_cast<int64_t>(next) * Cost() < User().Gold)
        SetCount(std::min(next, MAX_ITEM_COUNT));
}

void PopupRuneUpgrade::OnClickMinus()
{
    // With fewer copies than one upgrade takes, MostByCopies is 0 and the click changes nothing.
    if (std::max(mItemCount - 1, MIN_ITEM_COUNT) <= MostByCopies())
        SetCount(std::max(mItemCount - 1, MIN_ITEM_COUNT));
}

void PopupRuneUpgrade::OnClickMin()
{
    SetCount(MIN_ITEM_COUNT);
}

void PopupRuneUpgrade::OnClickMax()
{
    // The gold may allow fewer upgrades than the copies; at least one is always asked for.
    const int most = MostByCopies();
    int count = most;
    // Tries counts downwards until the price is below the held gold. With copies for 5, a cost of
    // 300 and 1000 gold, 1500 and 1200 fail and 900 passes, which gives 3.
    for (int k = std::max(most, 1); k >= 0; --k)
        if (static_cast<int64_t>(k) * Cost() < User().Gold)
        {
            count = k;
            break;
        }
    SetCount(std::clamp(count, MIN_ITEM_COUNT, MAX_ITEM_COUNT));
}

void PopupRuneUpgrade::OnEndEditCount(std::string text)
{
    if (const std::optional<int> typed = ReadWholeNumber(text))
    {
        const int count = std::clamp(*typed, MIN_ITEM_COUNT, MAX_ITEM_COUNT);
        // A typed 150 becomes 99 and is taken only if the copies cover that many; otherwise the
        // previous count stays.
        if (count <= MostByCopies())
            mItemCount = count;
    }
    // Called even when the text was refused, so that the field shows the count in force again.
    SetCount(mItemCount);
}

Routine PopupRuneUpgrade::CoWaitForUpgradeRune()
{
    // Kept locally, because a click may change the selection while the request is pending.
    const Shared<ItemData> stack = mLastClickedItemData;
    if (!stack || mItemCount < MIN_ITEM_COUNT)
        co_return;
    // Three upgrades at 4 copies each send 12. The same map is applied to the player's state after
    // success.
    const OrderedMap<uint64_t, int> sent{{stack->ID, mItemCount * Settings().RuneUpgradeCount}};
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RuneUpgradeRequest{{sent}});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    {
        const ScopeGuard lock = ScopedLock();
        mAnimator->Owner().SetActive(true);
        co_await InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator, false);
        mAnimator->Owner().SetActive(false);
    }
    ItemDataExtensions::ApplyProcessing(request.Result(), sent);
    if (const auto& made = request.Result().ResultItem)
        ResultPopup()->Open(made, true);
    // Fetched anew, as the stack may have been replaced or used up; it is null in the latter case.
    mLastClickedItemData = User().GetItemData(stack->ID);
    mScrollView->UpdateSelection();
    ShowHeldGold();
    if (mTabRune.Rebuild)
        mTabRune.Rebuild(0);
    OnSortButton(std::max(mLastSortedTypeIndex, 0));
    if (!mLastClickedItemData)
    {
        // Refresh does nothing without a selection, so the button, effect and copy text are reset
        // here.
        mButton_Upgrade->Interactable = false;
        Show(mObj_ButtonEffect, false);
        mText_RuneCount->SetText({});
        co_return;
    }
    SetCount(MIN_ITEM_COUNT);
}
