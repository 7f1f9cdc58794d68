/*
 * Runs the popups in which the player upgrades runes, mixes them, or processes many in one go.
 * RuneProcessing hands each popup the callbacks of the tab that opened it, then opens it. In the
 * manual popups a click on the list sets mLastClickedItemData, from which the cost, the counts and
 * the button state are worked out. The confirm buttons start routines that send a request, wait
 * for it, and only on success change the player's state and show what was made. Count changes made
 * here replace a stack's record instead of editing it, so code that keeps a record must fetch it
 * again by ID.
 */
#include "items/runes/RunePopups.h"

#include <charconv>

#include "core/analytics/AnalyticsHelper.h"
#include "core/containers/CollectionExtensions.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "items/ItemOpeners.h"
#include "items/equipment/GrowthPopups.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/ItemInfoPanels.h"
#include "items/widgets/ItemRepresentationExtension.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "shell/ShellOpeners.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SlotRules.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/OptionalParts.h"

using Enumerations::ItemType;
using ProtoData::RuneItemProto;
using namespace OptionalParts;

REGISTER_COMPONENT(PopupRuneUpAndMixResult);
REGISTER_COMPONENT(PopupRuneListCell);
REGISTER_COMPONENT(PopupRuneBase);
REGISTER_COMPONENT(PopupRuneUpgrade);
REGISTER_COMPONENT(PopupRuneMix);
REGISTER_COMPONENT(RuneAutoMixCandidateCell);
REGISTER_COMPONENT(RuneAutoMixScrollView);
REGISTER_COMPONENT(PopupRuneAutoMix);

namespace
{
constexpr int kTextMixed = 1897;
constexpr int kTextUpgraded = 1898;
constexpr int kTextObtained = 3293;
constexpr int kTextAskMix = 3219;
constexpr int kTextShortOfGold = 137;
constexpr int kTextAutoMix = 3250;
constexpr int kTextAutoUpgrade = 3251;
constexpr int kTextUpgradeWarning = 600034;
constexpr int kTextMixWarning = 600035;
// Runes of this level mix two at a time.
constexpr int kPairLevel = 6;
constexpr float kToastSeconds = 1.0f;

// Dereferences without a check, so the player's data must be loaded before anything here runs.
UserData& User()
{
    return *DataManager::UserData();
}

const ProtoData::ProtoGameSettings& Settings()
{
    return DataManager::GameSettings();
}

Shared<RuneItemProto> RuneOf(const ItemData& item)
{
    return item.ProtoAs<RuneItemProto>();
}

// An item that is not a rune counts as level 0, which CostAt in turn prices at 0.
int LevelOf(const ItemData& item)
{
    const auto rune = RuneOf(item);
    return rune ? rune->Level : 0;
}

// Levels start at 1 and the table at index 0, so level 3 reads table[2]. A level below 1 or past
// the end of the table costs 0.
int CostAt(const std::vector<int>& table, int level)
{
    return level >= 1 && level <= std::ssize(table) ? table[level - 1] : 0;
}

// Lowers or raises a stack's count in the player's state, replacing the record as a merge does.
void ChangeCount(uint64_t stackId, int delta)
{
    if (const auto stack = User().GetItemData(stackId))
    {
        // The change is made on a copy, so whoever still holds the old record keeps seeing the old
        // count. PopupRuneMix::UpdateScroll swaps such records for the new ones.
        auto changed = MakeShared<ItemData>(*stack);
        changed->Count += delta;
        User().UpdateItem(stackId, changed);
    }
}

Ref<PopupRuneUpAndMixResult> ResultPopup()
{
    return GrowthPopup<PopupRuneUpAndMixResult>("PopupRuneUpAndMixResult");
}

// Does nothing when there is no hub or no inventory panel, so popups can call it wherever they
// were opened from.
void RefreshInventory()
{
    if (ShellOpeners::HasHub())
        if (const auto inventory = ItemOpeners::InventoryPanel())
            inventory->RefreshItems();
}

// A whole number typed into a count field; none for any other text.
std::optional<int> ReadWholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops at the x and is refused, and a value too
    // large for an int reports an error. A minus sign is accepted, so callers clamp the result.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}
} // namespace

// Maps a rune stack's ID to the number of slots holding it over all available souls. A stack set
// in two slots of one soul and one slot of another gives 3; stacks that nobody uses have no entry.
OrderedMap<uint64_t, int> RuneProcessing::RunesInUse()
{
    OrderedMap<uint64_t, int> used;
    for (const auto& [id, soul] : User().AvailableSouls)
    {
        if (!soul->HasSoul())
            continue;
        // An ID of 0 marks a slot without a rune.
        for (const uint64_t rune : soul->Runes)
            if (rune != 0)
                ++used[rune];
    }
    return used;
}

// The callbacks are stored before Open, because Open itself calls mTabRune.CloseDialogs.
WindowResult<> RuneProcessing::OpenUpgrade(const Shared<ItemData>& rune, RuneTab tab)
{
    const auto popup = GrowthPopup<PopupRuneUpgrade>("PopupRuneUpgrade");
    popup->mTabRune = std::move(tab);
    return popup->Open(rune);
}

WindowResult<> RuneProcessing::OpenMix(const Shared<ItemData>& rune, RuneTab tab)
{
    const auto popup = GrowthPopup<PopupRuneMix>("PopupRuneMix");
    popup->mTabRune = std::move(tab);
    return popup->Open(rune);
}

// Here the callbacks are needed when the popup closes: Close uses them to relabel the button and
// rebuild the tab.
WindowResult<> RuneProcessing::OpenAutomatic(RuneTab tab)
{
    const auto popup = GrowthPopup<PopupRuneAutoMix>("PopupRuneAutoMix");
    popup->soulTabRune = std::move(tab);
    return popup->Open();
}

// The result popup.

void PopupRuneUpAndMixResult::Describe(Members<PopupRuneUpAndMixResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_Title)).Field(NAMED(mInfo)).Field(NAMED(mSlotItems));
    m.Field(NAMED(mText_ItemName)).Field(NAMED(mAnimator)).Action(NAMED(Close));
}

// The animator stays disabled until Open has filled in the item and starts it.
void PopupRuneUpAndMixResult::OnCreate()
{
    PopupWindow<>::OnCreate();
    mAnimator->SetEnabled(false);
}

// The item must not be null, as its prototype is read without a check; the callers here test
// ResultItem first. The flag only chooses between the upgraded and the mixed title.
WindowResult<> PopupRuneUpAndMixResult::Open(const Shared<ItemData>& item, bool isUpgrade)
{
    const WindowResult<> result = OpenWindow();
    mInfo->SetItemInfo(item, false);
    mSlotItems->SetupItemData(item);
    mText_Title->SetTextId(isUpgrade ? kTextUpgraded : kTextMixed);
    const auto proto = item->Proto();
    // An item without a prototype gets an empty name in the text instead of failing.
    mText_ItemName->SetText(DescriptionStringHelper::GetRegexStringFormat(
        {proto ? StringTable::GetString(proto->iName) : std::string()}, kTextObtained));
    InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator, false);
    return result;
}

// The list cell.

void PopupRuneListCell::Describe(Members<PopupRuneListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mItemSlot)).Field(NAMED(mRuneCount));
    m.Optional(NAMED(mSelectedMark)).Optional(NAMED(mObj_Disable));
}

void PopupRuneListCell::OnCreate()
{
    CellOf::OnCreate();
    mButton_Current = Owner().Get<Button>();
}

// Shows the copies still free rather than the size of the stack, which is why the slot's own count
// is hidden. A stack of 5 with 2 copies in use shows 3.
void PopupRuneListCell::UpdateContent(const Shared<ItemData>& item)
{
    mItemData = item;
    mItemSlot->SetupItemData(item);
    mItemSlot->SetCountVisible(false);
    // The parent popup is looked up on the first fill and kept for later ones. If none is found,
    // no copy counts as used.
    if (!mParentRuneTab)
        mParentRuneTab = GetInParents<PopupRuneBase>();
    runeCount = item->Count - (mParentRuneTab ? mParentRuneTab->GetUsedRuneCount(item->ID) : 0);
    mRuneCount->SetText(InterfaceUtility::FormatCurrency(runeCount));
}

// Reports the full count of the stack, not the free copies shown on the cell. A cell that was
// never filled gives an empty representation.
ItemRepresentation PopupRuneListCell::GetItemRepresentation() const
{
    return mItemData ? ItemRepresentationExtension::GetItemRepresentation(*mItemData, mItemData->Count)
                     : ItemRepresentation{};
}

// A value of 1 marks the cell. Cells built without the optional mObj_Disable stop there and keep
// their button as it is; the others can be clicked only while marked and with at least one free
// copy.
void PopupRuneListCell::OnSelectionUpdate(int selected)
{
    Show(mSelectedMark, selected == 1);
    if (!mObj_Disable)
        return;
    SetEnabled(selected == 1 && runeCount > 0);
}

void PopupRuneListCell::SetEnabled(bool on)
{
    Show(mObj_Disable, !on);
    if (mButton_Current)
        mButton_Current->Interactable = on;
}

// The base of both popups.

void PopupRuneBase::Describe(Members<PopupRuneBase>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mText_NeedGold)).Field(NAMED(mText_CurrentGold));
    m.Field(NAMED(mText_Empty)).Optional(NAMED(mObj_ButtonEffect));
    m.Action(NAMED(Close)).Action(NAMED(OnSortButton));
}

void PopupRuneBase::OnCreate()
{
    PopupWindow<>::OnCreate();
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnCellClicked(index); });
}

void PopupRuneBase::ShowHeldGold()
{
    mText_CurrentGold->SetText(InterfaceUtility::FormatCurrency(User().Gold));
}

// Rebuilds the list for one tab, where 0 stands for all kinds. It also serves as the general
// refresh after a rune was processed, so the chosen tab is remembered and passed in again by the
// popups.
void PopupRuneBase::OnSortButton(int tabIndex)
{
    mLastSortedTypeIndex = tabIndex;
    mUsingRuneDic = RuneProcessing::RunesInUse();
    std::vector<Shared<ItemData>> runes;
    for (const auto& [id, item] : User().Items)
    {
        const auto rune = RuneOf(*item);
        // Runes at the highest level can be neither upgraded nor mixed, so they are left out along
        // with items that are not runes.
        if (!rune || rune->Level >= Settings().RuneUpGradeMaxLv)
            continue;
        // A stack with no free copy is normally dropped. One that has copies placed in the mix
        // slots stays listed, even if placing them used up its last free copy.
        if (FreeCopies(*item) < 1 &&
            std::ranges::none_of(mList_RuneMix, [&](const auto& placed) { return placed->ID == item->ID; }))
            continue;
        if (tabIndex != 0 && !InterfaceUtility::IsAvailablAtTab(rune->eSubType, tabIndex))
            continue;
        runes.push_back(item);
    }
    // Highest level first. On tab 0 runes of equal level are also ordered by kind; on the other
    // tabs they keep the order of the player's items, because the sort is stable.
    std::ranges::stable_sort(runes, [tabIndex](const Shared<ItemData>& a, const Shared<ItemData>& b) {
        if (LevelOf(*a) != LevelOf(*b))
            return LevelOf(*a) > LevelOf(*b);
        // The prototypes can be read without a check, as the filter above let only runes through.
        return tabIndex == 0 && RuneOf(*a)->eSubType < RuneOf(*b)->eSubType;
    });
    mScrollView->SetCellData(std::move(runes));
    // The test reads the scroll view's data because the local vector has just been moved from.
    Show(mText_Empty, mScrollView->CellData().empty());
}

void PopupRuneBase::OnCellClicked(int index)
{
    const auto& runes = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(runes))
        return;
    mLastClickedItemData = runes[index];
    mScrollView->UpdateSelection();
}

// Updates the cost text and its colour, and returns whether the gold covers the cost. With a level
// cost of 200 and a count of 3, 600 is needed and exactly 600 gold is enough. With no rune picked
// the cost is 0, so callers must check the rest of the conditions themselves.
bool PopupRuneBase::UpdateGold(int count, bool isUpgrade)
{
    const auto& table = isUpgrade ? Settings().RuneUpgradeCost : Settings().RuneMixCost;
    // The product is taken in 64 bits so that a large count times a high cost does not overflow an
    // int.
    const int64_t need =
        static_cast<int64_t>(count) * CostAt(table, mLastClickedItemData ? LevelOf(*mLastClickedItemData) : 0);
    mText_NeedGold->SetText(InterfaceUtility::FormatCurrency(need));
    mText_NeedGold->SetColor(InterfaceUtility::SetColorByCondition(User().Gold, static_cast<int>(need)));
    return User().Gold >= need;
}

// The upgrade popup.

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
    // Compares records, not IDs, so mLastClickedItemData has to be the very record the list holds
    // for the mark to appear.
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) { return item == mLastClickedItemData ? 1 : 0; };
    mAnimator->Owner().SetActive(false);
}

// Opens with a rune already chosen. The button is switched off first and SetCount comes last,
// since its Refresh turns the button on again only if the chosen rune can be upgraded. A null item
// leaves it off, because Refresh then returns early.
WindowResult<> PopupRuneUpgrade::Open(const Shared<ItemData>& item)
{
    const WindowResult<> result = OpenWindow();
    if (mTabRune.CloseDialogs)
        mTabRune.CloseDialogs();
    mSelectRuneInfo->Owner().SetActive(false);
    mResultRuneInfo->Owner().SetActive(false);
    mButton_Upgrade->Interactable = false;
    Show(mObj_ButtonEffect, false);
    mLastClickedItemData = item;
    SetupRune();
    Show(mText_Empty, false);
    ShowHeldGold();
    // A stored tab index below 0 falls back to tab 0, which lists all kinds.
    OnSortButton(std::max(mLastSortedTypeIndex, 0));
    SetCount(MIN_ITEM_COUNT);
    return result;
}

// Shows the chosen rune beside the one it becomes. Without a rune, or at a level with no next
// rune, the result side is hidden.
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

// Repeats the range check of the base method, whose early return could not keep an invalid index
// from resetting the count here.
void PopupRuneUpgrade::OnCellClicked(int index)
{
    const auto& runes = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(runes))
        return;
    PopupRuneBase::OnCellClicked(index);
    SetupRune();
    SetCount(MIN_ITEM_COUNT);
}

// The one place that writes the count field. It ends in Refresh, so cost, copies and button follow
// every change of the count.
void PopupRuneUpgrade::SetCount(int count)
{
    mItemCount = count;
    mInputField_ItemCount->SetTextSilently(ToText(mItemCount));
    Refresh();
}

// Recomputes what depends on the count. With RuneUpgradeCount at 4, a count of 2 and 9 free
// copies, the text reads 9/8. The button needs enough gold, enough free copies and a next level to
// upgrade to.
void PopupRuneUpgrade::Refresh()
{
    if (!mLastClickedItemData)
        return;
    const bool goldOk = UpdateGold(mItemCount, true);
    const int free = FreeCopies(*mLastClickedItemData);
    const int need = mItemCount * Settings().RuneUpgradeCount;
    mText_RuneCount->SetText(fmt::format("{}/{}", free, need));
    mText_RuneCount->SetColor(InterfaceUtility::SetColorByCondition(free, need));
    mButton_Upgrade->Interactable =
        goldOk && free >= need && ItemDataExtensions::NextLevelRune(*RuneOf(*mLastClickedItemData));
    Show(mObj_ButtonEffect, mButton_Upgrade->Interactable);
}

// Whole upgrades that the stack's count allows: 11 copies at 4 per upgrade give 2. The divisor is
// held at 1 or more so that a setting of 0 cannot divide by zero.
int PopupRuneUpgrade::MostByCopies() const
{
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
    if (next <= MostByCopies() && static_cast<int64_t>(next) * Cost() < User().Gold)
        SetCount(std::min(next, MAX_ITEM_COUNT));
}

// The lowered count never falls under MIN_ITEM_COUNT, and it is taken only if the stack has copies
// enough for it.
void PopupRuneUpgrade::OnClickMinus()
{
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
    // Tries counts from the largest down and stops at the first one the gold allows. With copies
    // for 5, a cost of 100 each and 350 gold, 5 and 4 fail and 3 is taken.
    for (int k = std::max(most, 1); k >= 0; --k)
        if (static_cast<int64_t>(k) * Cost() < User().Gold)
        {
            count = k;
            break;
        }
    SetCount(std::clamp(count, MIN_ITEM_COUNT, MAX_ITEM_COUNT));
}

// A valid number is clamped to the allowed range and taken if the copies suffice. Any other input
// keeps the previous count.
void PopupRuneUpgrade::OnEndEditCount(std::string text)
{
    if (const std::optional<int> typed = ReadWholeNumber(text))
    {
        const int count = std::clamp(*typed, MIN_ITEM_COUNT, MAX_ITEM_COUNT);
        if (count <= MostByCopies())
            mItemCount = count;
    }
    // Runs for refused input too, so that the field goes back to showing the count in force.
    SetCount(mItemCount);
}

// Upgrades the chosen stack as many times as the count says. A failed request ends the routine
// with state and popup unchanged.
Routine PopupRuneUpgrade::CoWaitForUpgradeRune()
{
    // Held for the whole routine, since the choice may change while the request is under way and
    // the stack's ID is needed afterwards.
    const Shared<ItemData> stack = mLastClickedItemData;
    if (!stack || mItemCount < MIN_ITEM_COUNT)
        co_return;
    // The request counts copies, not upgrades: 3 upgrades at 4 copies each send 12.
    const OrderedMap<uint64_t, int> sent{{stack->ID, mItemCount * Settings().RuneUpgradeCount}};
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RuneUpgradeRequest{{sent}});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    {
        // The guard lives as long as this block, so it is gone before the result popup opens.
        const ScopeGuard lock = ScopedLock();
        mAnimator->Owner().SetActive(true);
        co_await InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator, false);
        mAnimator->Owner().SetActive(false);
    }
    ItemDataExtensions::ApplyProcessing(request.Result(), sent);
    if (const auto& made = request.Result().ResultItem)
        ResultPopup()->Open(made, true);
    // Fetched again by ID because the record may have been replaced. It is null if the upgrade
    // used up the stack.
    mLastClickedItemData = User().GetItemData(stack->ID);
    mScrollView->UpdateSelection();
    ShowHeldGold();
    if (mTabRune.Rebuild)
        mTabRune.Rebuild(0);
    OnSortButton(std::max(mLastSortedTypeIndex, 0));
    // With the stack gone, Refresh would return at once and leave the old button state and count
    // on screen, so both are reset here.
    if (!mLastClickedItemData)
    {
        mButton_Upgrade->Interactable = false;
        Show(mObj_ButtonEffect, false);
        mText_RuneCount->SetText({});
        co_return;
    }
    SetCount(MIN_ITEM_COUNT);
}

// The mix popup.

void PopupRuneMix::Describe(Members<PopupRuneMix>& m)
{
    m.Base<PopupRuneBase>().Field(NAMED(mAnimator)).Field(NAMED(mMixResultSlot));
    m.Field(NAMED(mMixMaterials)).Field(NAMED(mButton_Mix)).Field(NAMED(mMixMaterial3)).Field(NAMED(mMixMaterial4));
    m.Action(NAMED(OnClickClearRune)).Action(NAMED(OnClickMix));
}

void PopupRuneMix::OnCreate()
{
    PopupRuneBase::OnCreate();
    // Here a selected cell means one that fits the mix: any rune while nothing is picked, then
    // only runes of the picked rune's level.
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) {
        return !mLastClickedItemData || LevelOf(*item) == LevelOf(*mLastClickedItemData) ? 1 : 0;
    };
    mAnimator->Owner().SetActive(false);
}

// The given rune goes straight into the first free slot through SetupMaterials. The button stays
// off, as one placed rune does not complete a mix.
WindowResult<> PopupRuneMix::Open(const Shared<ItemData>& item)
{
    const WindowResult<> result = OpenWindow();
    if (mTabRune.CloseDialogs)
        mTabRune.CloseDialogs();
    ShowHeldGold();
    mLastClickedItemData = item;
    OnSortButton(std::max(mLastSortedTypeIndex, 0));
    mMixResultSlot->Owner().SetActive(false);
    SetupMaterials();
    mButton_Mix->Interactable = false;
    Show(mObj_ButtonEffect, false);
    UpdateGold(1, false);
    // Placing the rune replaced its stack's record after the list was built, so the list has to be
    // brought up to date.
    UpdateScroll();
    return result;
}

// A slot counts as filled while its object is active; no other flag is kept. An index outside the
// slots counts as not filled.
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

// Checks only the first mMaterials slots, which are the two in use when runes mix in pairs.
bool PopupRuneMix::IsSetTwoRunes() const
{
    for (int slot = 0; slot < mMaterials; ++slot)
        if (!IsFilled(slot))
            return false;
    return true;
}

// True when exactly one slot is empty and each filled one holds a rune of this kind. It is asked
// before the picked rune is placed: with three of a kind in the slots, a fourth of that kind
// completes the set.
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
    mMixMaterials[slotIndex]->Owner().SetActive(on);
}

// Puts one copy of the picked rune into the first empty slot and takes it off its stack. Each call
// places one copy at most, and the rune's level decides how many slots are in use.
void PopupRuneMix::SetupMaterials()
{
    const Shared<ItemData> picked = mLastClickedItemData;
    const auto rune = picked ? RuneOf(*picked) : nullptr;
    if (!rune)
        return;
    // Four runes of one kind have a known outcome, so the next level is previewed. In other cases
    // the result slot is left alone.
    if (CheckAllSameRune(rune->eSubType))
    {
        const auto& first = mMixMaterials.front()->CurrentData();
        const auto firstRune = first ? RuneOf(*first) : nullptr;
        const auto next = firstRune ? ItemDataExtensions::NextLevelRune(*firstRune) : nullptr;
        mMixResultSlot->Owner().SetActive(next != nullptr);
        if (next)
            mMixResultSlot->SetupProtoItem(next->ID, 0);
    }
    // At this level the third and fourth slots are hidden and two runes make a full set.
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
        // The count drops before the slot and the list of placed copies read the stack, so both
        // work from the new record.
        ChangeCount(picked->ID, -1);
        OnMaterials(slot, true);
        mMixMaterials[slot]->SetupItemData(picked->ID, 0);
        mList_RuneMix.push_back(User().GetItemData(picked->ID));
        return;
    }
}

// A click places a copy, then renews the button, the marks and the records in the list. Runes at
// the highest level are ignored.
void PopupRuneMix::OnCellClicked(int index)
{
    const auto& runes = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(runes) || LevelOf(*runes[index]) >= Settings().RuneUpGradeMaxLv)
        return;
    mLastClickedItemData = runes[index];
    SetupMaterials();
    UpdateMixButton();
    mScrollView->UpdateSelection();
    UpdateScroll();
}

void PopupRuneMix::UpdateMixButton()
{
    const bool filled = mMaterials != 4 ? IsSetTwoRunes() : IsSetFourRunes();
    // UpdateGold stands first so that it always runs: the other way round, an incomplete set would
    // skip it and leave the cost text outdated.
    mButton_Mix->Interactable = UpdateGold(1, false) && filled;
    Show(mObj_ButtonEffect, mButton_Mix->Interactable);
}

void PopupRuneMix::UpdateScroll()
{
    // The placed copies changed the stacks' records: the list shows the player's current ones.
    for (auto& shown : mScrollView->CellData())
        if (const auto current = User().GetItemData(shown->ID))
            shown = current;
    // The picked rune may be one of the replaced records too. A stack the player no longer has
    // keeps its old record.
    if (mLastClickedItemData)
        if (const auto current = User().GetItemData(mLastClickedItemData->ID))
            mLastClickedItemData = current;
    mScrollView->UpdateCells();
}

// Empties one slot. With giveBack the copy returns to its stack, as when the popup is closed;
// after a successful mix it is false, because the copies have been spent.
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
            // Looked up by ID, as the records have been replaced since the copy was placed. Only
            // one entry goes, so other copies of the same stack stay listed as placed.
            const auto entry =
                std::ranges::find_if(mList_RuneMix, [&](const auto& one) { return one->ID == placed->ID; });
            if (entry != mList_RuneMix.end())
                mList_RuneMix.erase(entry);
        }
    }
    // Has to follow the code above, which uses the slot's active state to tell whether there is a
    // copy to return.
    OnMaterials(slotIndex, false);
    UpdateScroll();
    mButton_Mix->Interactable = false;
    Show(mObj_ButtonEffect, false);
    // Once the last slot is empty the pick is dropped, which makes runes of every level in the
    // list selectable again.
    if (std::ranges::none_of(std::views::iota(0, static_cast<int>(mMixMaterials.size())),
                             [this](int slot) { return IsFilled(slot); }))
    {
        mLastClickedItemData = nullptr;
        mScrollView->UpdateSelection();
    }
}

void PopupRuneMix::ClearAll(bool giveBack)
{
    for (int slot = 0; slot < std::ssize(mMixMaterials); ++slot)
        ClearSlot(slot, giveBack);
    // Removes entries that ClearSlot left behind because their stack is no longer in the player's
    // data.
    mList_RuneMix.clear();
}

// Placed copies were already taken off the player's stacks, so they must be returned before the
// inventory is refreshed and the window closes.
void PopupRuneMix::Close()
{
    ClearAll(true);
    RefreshInventory();
    PopupRuneBase::Close();
}

// Counts placed copies by stack. Three copies of stack A and one of stack B give A 3 and B 1, the
// form in which the requests take their materials.
OrderedMap<uint64_t, int> PopupRuneMix::PlacedStacks() const
{
    OrderedMap<uint64_t, int> placed;
    for (int slot = 0; slot < std::ssize(mMixMaterials); ++slot)
        if (IsFilled(slot))
            if (const auto& item = mMixMaterials[slot]->CurrentData())
                ++placed[item->ID];
    return placed;
}

// A set of four is sent at once, while a pair asks for confirmation first.
void PopupRuneMix::OnClickMix()
{
    if (mMaterials == 4)
        Start(CoWaitForMix());
    else
        Start(CoCheckForMix());
}

// Asks with the names of both runes and the price of one mix, and goes on only after a yes. On any
// other answer the runes stay in their slots.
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
    // Taken before the first wait, so that the request and the later steps work with the same set.
    const OrderedMap<uint64_t, int> placed = PlacedStacks();
    if (placed.empty())
        co_return;
    // Four copies from a single stack are an upgrade. Copies from two or more stacks are a mix,
    // and a pair is neither.
    const bool upgrade = mMaterials == 4 && placed.size() == 1;
    const NetworkMessages::RuneMaterials materials{placed};
    // Builds any of the three requests from the same materials. The conditional below needs all
    // three calls to give one common type.
    const auto send = [&]<class Request>() { return NetworkManager::Instance().SendRequest(Request{materials}); };
    const auto request = mMaterials != 4 ? send.operator()<NetworkMessages::RuneMixGradeRequest>()
                         : upgrade       ? send.operator()<NetworkMessages::RuneUpgradeRequest>()
                                         : send.operator()<NetworkMessages::RuneMixRequest>();
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    if (mMaterials == 4 && placed.size() > 1)
        AnalyticsHelper::LogCustomEvent("Nbuy_combie_rune_user");
    {
        const ScopeGuard lock = ScopedLock();
        mAnimator->Owner().SetActive(true);
        co_await InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator, false);
        mAnimator->Owner().SetActive(false);
    }
    // The copies were taken off their stacks as they were placed.
    request.Result().Apply(placed);
    if (const auto& made = request.Result().ResultItem)
        ResultPopup()->Open(made, upgrade);
    // Also drops the pick, so the list built next offers all levels again.
    ClearAll(false);
    ShowHeldGold();
    OnSortButton(std::max(mLastSortedTypeIndex, 0));
    if (mTabRune.Rebuild)
        mTabRune.Rebuild(0);
}

// The automatic processing.

void RuneAutoMixCandidateCell::Describe(Members<RuneAutoMixCandidateCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(materials)).Field(NAMED(resultRune)).Field(NAMED(randomResult));
    m.Field(NAMED(includeToggle)).Action(NAMED(ToggleInclude));
}

// Shows the next-level rune if all four materials are the same, as the result is then known. Mixed
// materials, or a rune without a next level, show the random mark instead.
void RuneAutoMixCandidateCell::UpdateContent(const RuneMixCandidate& candidate)
{
    mIndex = DataIndex;
    includeToggle->SetOnSilently(candidate.Include);
    for (size_t slot = 0; slot < materials.size() && slot < candidate.Materials.size(); ++slot)
        materials[slot]->SetupProtoItem(candidate.Materials[slot], 0);
    const bool same = std::ranges::all_of(candidate.Materials, [&](int id) { return id == candidate.Materials[0]; });
    const auto rune = DataManager::Items().rune.Find(candidate.Materials[0]);
    const auto next = same && rune ? ItemDataExtensions::NextLevelRune(*rune) : nullptr;
    resultRune->Owner().SetActive(next != nullptr);
    randomResult->SetActive(next == nullptr);
    if (next)
        resultRune->SetupProtoItem(next->ID, 0);
}

// The choice is written to the popup's candidate and not kept in the cell, because cells are
// reused for other rows while scrolling and UpdateContent reads it back.
void RuneAutoMixCandidateCell::ToggleInclude(bool on)
{
    auto popup = GrowthPopup<PopupRuneAutoMix>("PopupRuneAutoMix");
    auto& candidates = popup->Candidates();
    if (mIndex >= 0 && mIndex < std::ssize(candidates))
        candidates[mIndex].Include = on;
    popup->OnListItemIncludeToggled(on);
}

void PopupRuneAutoMix::Describe(Members<PopupRuneAutoMix>& m)
{
    m.Base<WindowBase>().Field(NAMED(scrollView)).Field(NAMED(totalCostText)).Field(NAMED(windowTitleText));
    m.Field(NAMED(topWarningMessage)).Action(NAMED(OnClickConfirm)).Action(NAMED(Close));
}

std::vector<RuneMixCandidate>& PopupRuneAutoMix::Candidates()
{
    return scrollView->CellData();
}

// Upgrades come first: mixing is offered only when no rune can be upgraded.
WindowResult<> PopupRuneAutoMix::Open()
{
    return ItemDataExtensions::HasUpgradableRune(User().Items) ? OpenAutoUpgrade() : OpenAutoMixable();
}

namespace
{
// Stacks that automatic processing may take: runes below the last level that no owned soul wears, highest first.
std::vector<Shared<ItemData>> FreeStacks()
{
    // A worn stack is left out as a whole, even if it has more copies than are worn.
    const std::set<uint64_t> worn = ItemDataExtensions::WornRuneIds();
    std::vector<Shared<ItemData>> stacks;
    for (const auto& [id, item] : User().Items)
        if (const auto rune = RuneOf(*item);
            rune && rune->Level < Settings().RuneUpGradeMaxLv && !worn.contains(id) && item->Count > 0)
            stacks.push_back(item);
    // Sorting by level also puts runes of equal level side by side, which the grouping in
    // OpenAutoMixable relies on.
    std::ranges::stable_sort(stacks, std::greater{}, [](const auto& item) { return LevelOf(*item); });
    return stacks;
}
} // namespace

// Offers one upgrade for each stack with enough copies, however many more it could feed. All four
// materials are the same rune, so the cell shows a known result.
WindowResult<> PopupRuneAutoMix::OpenAutoUpgrade()
{
    _autoMode = RuneAutoMode::Upgrade;
    std::vector<RuneMixCandidate> candidates;
    for (const auto& stack : FreeStacks())
        if (stack->Count >= ItemDataExtensions::kProcessingCopies)
        {
            RuneMixCandidate candidate;
            candidate.ItemIds.fill(stack->ID);
            candidate.Materials.fill(stack->ProtoID);
            candidates.push_back(candidate);
        }
    return Show(std::move(candidates), kTextAutoUpgrade, kTextUpgradeWarning);
}

// Draws sets of four at random among the free copies of each level. Levels are never combined in
// one set.
WindowResult<> PopupRuneAutoMix::OpenAutoMixable()
{
    _autoMode = RuneAutoMode::Mix;
    std::vector<RuneMixCandidate> candidates;
    const std::vector<Shared<ItemData>> stacks = FreeStacks();
    for (auto group = stacks.begin(); group != stacks.end();)
    {
        const int level = LevelOf(**group);
        const auto end = std::find_if(group, stacks.end(), [&](const auto& item) { return LevelOf(*item) != level; });
        // Stacks are spread out into single copies, so a stack of 3 has three chances to be drawn
        // and may fill several slots of one set.
        std::vector<std::pair<uint64_t, int>> copies;
        for (auto stack = group; stack != end; ++stack)
            for (int copy = 0; copy < (*stack)->Count; ++copy)
                copies.emplace_back((*stack)->ID, (*stack)->ProtoID);
        // Rounds down to whole sets: 10 copies give 8 drawn, which makes two candidates and leaves
        // 2 unused.
        const int drawn = static_cast<int>(copies.size()) / 4 * 4;
        if (const auto picked = GenericEnumerableExtensions::RandomValues(copies, drawn))
            for (size_t first = 0; first + 4 <= picked->size(); first += 4)
            {
                RuneMixCandidate candidate;
                for (size_t slot = 0; slot < 4; ++slot)
                {
                    candidate.ItemIds[slot] = (*picked)[first + slot].first;
                    candidate.Materials[slot] = (*picked)[first + slot].second;
                }
                candidates.push_back(candidate);
            }
        group = end;
    }
    return Show(std::move(candidates), kTextAutoMix, kTextMixWarning);
}

// The candidates must be in the scroll view before the total is taken, since it is summed from
// there, and the mode must already be set, since it picks the cost table.
WindowResult<> PopupRuneAutoMix::Show(std::vector<RuneMixCandidate> candidates, int title, int warning)
{
    const WindowResult<> result = OpenWindow();
    scrollView->SetCellData(std::move(candidates));
    CalculateTotalCost();
    windowTitleText->SetTextId(title);
    topWarningMessage->SetTextId(warning);
    return result;
}

// Adds up the included candidates. The first material sets the price, as all four share one level:
// included upgrades costing 300, 200 and 200 total 700. The text shows the full sum, while the
// returned value stops at the largest int.
int PopupRuneAutoMix::CalculateTotalCost()
{
    const auto& table = _autoMode == RuneAutoMode::Upgrade ? Settings().RuneUpgradeCost : Settings().RuneMixCost;
    int64_t total = 0;
    for (const RuneMixCandidate& candidate : scrollView->CellData())
        if (candidate.Include)
            if (const auto rune = DataManager::Items().rune.Find(candidate.Materials[0]))
                total += CostAt(table, rune->Level);
    totalCostText->SetText(InterfaceUtility::FormatCurrency(total));
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

// The total is worked out anew, so it reflects the toggles as they are now. With too little gold a
// toast appears and the popup stays open.
void PopupRuneAutoMix::OnClickConfirm()
{
    if (User().Gold < CalculateTotalCost())
        return ToastManager::Show(kTextShortOfGold, kToastSeconds);
    Start(_autoMode == RuneAutoMode::Upgrade ? CoWaitForUpgradeRune() : CoWaitForMixRune());
}

Routine PopupRuneAutoMix::CoWaitForUpgradeRune()
{
    std::vector<ItemRepresentation> obtained;
    {
        const ScopeGuard lock = ScopedLock();
        // Walks a copy of the candidates, as the list could change during the waits. The requests
        // go out one after another, each sent only once the previous one was answered and applied.
        for (const RuneMixCandidate candidate : std::vector(scrollView->CellData()))
        {
            if (!candidate.Include)
                continue;
            const OrderedMap<uint64_t, int> sent{{candidate.ItemIds[0], ItemDataExtensions::kProcessingCopies}};
            const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RuneUpgradeRequest{{sent}});
            co_await request;
            // A failed request ends the run. The runes made before it are still shown.
            if (!request.IsSucceeded())
                break;
            ItemDataExtensions::ApplyProcessing(request.Result(), sent);
            if (const auto& made = request.Result().ResultItem)
                obtained.push_back(ItemRepresentation::Prototype(made->ProtoID, made->GetCount));
        }
    }
    co_await CoShowObtained(std::move(obtained));
}

// Sends the included mixes one by one. A failed mix is passed over and the next one is still
// tried.
Routine PopupRuneAutoMix::CoWaitForMixRune()
{
    std::vector<ItemRepresentation> obtained;
    {
        const ScopeGuard lock = ScopedLock();
        for (const RuneMixCandidate candidate : std::vector(scrollView->CellData()))
        {
            if (!candidate.Include)
                continue;
            OrderedMap<uint64_t, int> sent;
            // The same stack may fill several slots, so copies are summed by stack: IDs 7, 7, 9
            // and 12 send 7 twice and the others once.
            for (const uint64_t id : candidate.ItemIds)
                ++sent[id];
            const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RuneMixRequest{{sent}});
            co_await request;
            if (!request.IsSucceeded())
                continue;
            AnalyticsHelper::LogCustomEvent("Nbuy_combie_rune_user");
            ItemDataExtensions::ApplyProcessing(request.Result(), sent);
            if (const auto& made = request.Result().ResultItem)
                obtained.push_back(ItemRepresentation::Prototype(made->ProtoID, made->GetCount));
        }
    }
    co_await CoShowObtained(std::move(obtained));
}

// Shows everything obtained in one reward popup and closes this window once that is answered,
// whatever the answer. It also runs when nothing was obtained.
Routine PopupRuneAutoMix::CoShowObtained(std::vector<ItemRepresentation> obtained)
{
    const WindowResult<bool> answer = PopupManager::Instance()
                                          ->OpenReward()
                                          .SetTitle(StringConstants::POPUP_TITLE_NOTICE)
                                          .SetContents(StringConstants::POPUP_MAIL_REWARD_DESCRIPTION)
                                          .SetYes(StringConstants::CONFIRM)
                                          .SetRewardItem(std::move(obtained))
                                          .AsyncResult();
    co_await answer;
    Close();
}

// The tab's callbacks run on every close, even if nothing was processed, and either of them may be
// unset.
void PopupRuneAutoMix::Close()
{
    if (soulTabRune.RelabelAutoButton)
        soulTabRune.RelabelAutoButton();
    if (soulTabRune.Rebuild)
        soulTabRune.Rebuild(-1);
    RefreshInventory();
    CloseWindow();
}
