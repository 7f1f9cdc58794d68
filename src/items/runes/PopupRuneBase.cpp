/*
 * Lists the player's runes below the level cap and keeps the selection and gold price that the
 * mixing and upgrading popups build on. OnSortButton loads the counts of runes in use, filters and
 * sorts the stacks and hands them to the scroll view; its cells ask the popup for those counts to
 * show their free copies. A click ends in OnCellClicked, which stores the stack whose level
 * UpdateGold uses for the price.
 */
#include "items/runes/PopupRuneBase.h"

#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/runes/RuneParts.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SlotRules.h"
#include "ui/widgets/ItemSlot.h"
#include <charconv>

REGISTER_COMPONENT(PopupRuneListCell);
REGISTER_COMPONENT(PopupRuneBase);

using namespace OptionalParts;
using namespace RuneParts;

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

void PopupRuneListCell::UpdateContent(const Shared<ItemData>& item)
{
    mItemData = item;
    mItemSlot->SetupItemData(item);
    mItemSlot->SetCountVisible(false);
    // Looked up on each update until found; without such a parent no copies count as used.
    if (!mParentRuneTab)
        mParentRuneTab = GetInParents<PopupRuneBase>();
    // A stack of 5 with 2 copies in use shows 3. At 0 OnSelectionUpdate greys the cell out even if
    // it matches the selection.
    runeCount = item->Count - (mParentRuneTab ? mParentRuneTab->GetUsedRuneCount(item->ID) : 0);
    mRuneCount->SetText(InterfaceUtility::FormatCurrency(runeCount));
}

ItemRepresentation PopupRuneListCell::GetItemRepresentation() const
{
    return mItemData ? ItemRepresentationExtension::GetItemRepresentation(*mItemData, mItemData->Count)
                     : ItemRepresentation{};
}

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
    mText_CurrentGold->SetText(ToText(User().Gold));
}

void PopupRuneBase::OnSortButton(int tabIndex)
{
    mLastSortedTypeIndex = tabIndex;
    // Loaded first, because FreeCopies below and the cells' GetUsedRuneCount read it.
    mUsingRuneDic = ItemOpeners::RunesInUse();
    std::vector<Shared<ItemData>> runes;
    for (const auto& [id, item] : User().Items)
    {
        const auto rune = RuneOf(*item);
        if (!rune || rune->Level >= Settings().RuneUpGradeMaxLv)
            continue;
        // A stack with no free copy stays listed while one of its copies lies in a material slot.
        if (FreeCopies(*item) < 1 &&
            std::ranges::none_of(mList_RuneMix, [&](const auto& placed) { return placed->ID == item->ID; }))
            continue;
        if (tabIndex != 0 && !InterfaceUtility::IsAvailablAtTab(rune->eSubType, tabIndex))
            continue;
        runes.push_back(item);
    }
    // Higher levels come first, so 3, 5, 5 becomes 5, 5, 3. Tab 0 orders equal levels by subtype;
    // other ties keep the order of the player's items.
    std::ranges::stable_sort(runes, [tabIndex](const Shared<ItemData>& a, const Shared<ItemData>& b) {
        if (LevelOf(*a) != LevelOf(*b))
            return LevelOf(*a) > LevelOf(*b);
        return tabIndex == 0 && RuneOf(*a)->eSubType < RuneOf(*b)->eSubType;
    });
    mScrollView->SetCellData(std::move(runes));
    Show(mText_Empty, mScrollView->CellData().empty());
}

void PopupRuneBase::OnCellClicked(int index)
{
    const auto& runes = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(runes))
        return;
    // Stored before UpdateSelection, since the derived popups' IsSelectedFunc compares cells with
    // it.
    mLastClickedItemData = runes[index];
    mScrollView->UpdateSelection();
}

bool PopupRuneBase::UpdateGold(int count, bool isUpgrade)
{
    const auto& table = isUpgrade ? Settings().RuneUpgradeCost : Settings().RuneMixCost;
    // Multiplied in 64 bits. Three actions at 500 need 1500, and holding exactly 1500 is enough;
    // with no selection the level is 0 and so is the price.
    const int64_t need =
        static_cast<int64_t>(count) * CostAt(table, mLastClickedItemData ? LevelOf(*mLastClickedItemData) : 0);
    mText_NeedGold->SetText(InterfaceUtility::FormatCurrency(need));
    mText_NeedGold->SetColor(InterfaceUtility::SetColorByCondition(User().Gold, static_cast<int>(need)));
    return User().Gold >= need;
}
