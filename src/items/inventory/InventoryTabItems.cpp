/*
 * Keeps the inventory's item list, the chosen items and the detail area together, and sends the
 * chosen ones off for sale or dismantling. RefreshItems loads a tab from the user's items and
 * drops the choice; SortByDropdown has to follow it where the dropdown's order is wanted. The
 * CheckCellData overloads change the choice and return its size, from which the panel sets its
 * buttons. Both requests end in FinishedDismantleOrSell, which reloads with the tab, filters and
 * order remembered here and then calls back.
 */
#include "items/inventory/InventoryTabItems.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "items/ItemOpeners.h"
#include "items/inventory/InventoryAutoSellFilter.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "shell/ShellOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ItemDataExtensions.h"

using Enumerations::CharacterType;
using Enumerations::InventoryAutoEnchantBelowType;
using Enumerations::ItemSortOrder;
using TabType = InventoryScrollView::ItemTabType;
using namespace OptionalParts;

REGISTER_COMPONENT(InventoryTabItems);

namespace
{
UserData& User()
{
    return *DataManager::UserData();
}
} // namespace

void InventoryTabItems::Describe(Members<InventoryTabItems>& m)
{
    m.Base<DialogBase>().Field(NAMED(mScrollView)).Field(NAMED(mSelectItemDialog)).Field(NAMED(mText_ItemCount));
    m.Field(NAMED(mJobTabGroup)).Optional(NAMED(mRuneTab)).Field(NAMED(mText_Empty)).Optional(NAMED(mRuneMixBtn));
    m.Optional(NAMED(mAutoRuneButton)).Optional(NAMED(mAutoRuneButtonText));
}

void InventoryTabItems::SetAutoMixButton()
{
    if (mAutoRuneButton)
        ItemDataExtensions::SetupAutoRuneButton(*mAutoRuneButton, mAutoRuneButtonText.Get());
}

int InventoryTabItems::GetUsedRuneCount(uint64_t runeId)
{
    int used = 0;
    for (const auto& [id, soul] : User().AvailableSouls)
        if (soul->HasSoul())
            used += static_cast<int>(std::ranges::count(soul->Runes, runeId));
    // Id 0 gives 0 whatever the slots hold, so slots that contain 0 do not count as copies in use.
    return runeId == 0 ? 0 : used;
}

// The level comes from the cell at the index but the free copies from LastSelectedData, so
// CheckCellData has to run first for the same touch. A stack of 3 with 2 copies in slots leaves 1
// and the button works; with 3 in slots it is off. An index outside the list, or an item that is
// no rune, leaves the button as it was.
void InventoryTabItems::CheckMaxRune(int index)
{
    const auto& cells = mScrollView->CellData();
    const auto rune = index >= 0 && index < static_cast<int>(cells.size())
                          ? cells[index]->ProtoAs<ProtoData::RuneItemProto>()
                          : nullptr;
    if (!mRuneMixBtn || !rune)
        return;
    mRuneMixBtn->Owner().SetActive(rune->Level < DataManager::GameSettings().RuneUpGradeMaxLv);
    mRuneMixBtn->Interactable =
        LastSelectedData && LastSelectedData->Count - GetUsedRuneCount(LastSelectedData->ID) > 0;
}

void InventoryTabItems::OnOffRuneMixBtn(bool on)
{
    Show(mRuneMixBtn, on);
}

Shared<ItemData> InventoryTabItems::GetFirstCellData() const
{
    const auto& cells = mScrollView->CellData();
    return cells.empty() ? nullptr : cells.front();
}

void InventoryTabItems::OnCreate()
{
    DialogBase::OnCreate();
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) { return IsSelected(item) ? 1 : 0; };
}

bool InventoryTabItems::IsSelected(const Shared<ItemData>& item) const
{
    return std::ranges::find(mHash_Item, item) != mHash_Item.end();
}

void InventoryTabItems::Unselect(const Shared<ItemData>& item)
{
    std::erase(mHash_Item, item);
}

// Loads no items, so the caller follows with RefreshItems. The class bar goes back to its first
// tab without its callback, and the remembered class is therefore reset by hand to match.
void InventoryTabItems::Open(std::function<void()> callBack)
{
    SetActiveCanvas(true);
    ClearItems();
    mSelectItemDialog->Open();
    mCancelCallback = std::move(callBack);
    mJobTabGroup->SelectTabWithoutCallback(0);
    mLastJobIndex = 0;
}

void InventoryTabItems::Close()
{
    SetActiveCanvas(false);
    mSelectItemDialog->Close();
    LastSelectedData = nullptr;
}

void InventoryTabItems::ShowFilters(bool classes, bool runeGroups)
{
    Show(mJobTabGroup, classes);
    Show(mRuneTab, runeGroups);
    if (mAutoRuneButton && mAutoRuneButton->Owner().Parent())
        mAutoRuneButton->Owner().Parent()->SetActive(runeGroups);
}

void InventoryTabItems::ClearItems()
{
    mSelectItemDialog->OnItemObjects(false);
    mHash_Item.clear();
    LastSelectedData = nullptr;
    mScrollView->UpdateSelection();
}

// An index of -1 keeps the class or rune group used last, while the tab index is taken as it is.
// RefreshItems(1, 3, -1), for example, lists the equipment of class 3. The cells then stand in
// GetItemData's order.
void InventoryTabItems::RefreshItems(int currentItemIndex, int currentJobIndex, int currentRuneIndex)
{
    LastSelectedData = nullptr;
    mHash_Item.clear();
    mLastItemIndex = currentItemIndex;
    if (currentJobIndex != -1)
        mLastJobIndex = currentJobIndex;
    if (currentRuneIndex != -1)
        mLastRuneIndex = currentRuneIndex;
    mScrollView->SetCellData(InventoryScrollView::GetItemData(User().Items, static_cast<TabType>(mLastItemIndex),
                                                              mLastJobIndex, ShowEquip, mLastRuneIndex));
    mText_Empty->Owner().SetActive(mScrollView->CellData().empty());
    mText_ItemCount->SetText(
        InterfaceUtility::CountOfCap(User().GetCurrentInventoryCount(), User().MaxInventoryCount(), false));
    ClearItems();
    if (static_cast<TabType>(mLastItemIndex) == TabType::Runes)
        SetAutoMixButton();
}

void InventoryTabItems::SortByDropdown(ItemSortOrder sortType, bool isDescending)
{
    // Remembered so that the reload after a sale or a dismantling can restore the order.
    mLastSortType = sortType;
    mLastDescending = isDescending;
    mScrollView->SortByDropdown(sortType, isDescending);
}

// Callers go on with the returned record, because the detail area may answer with another one than
// it was given, and the list then holds that one.
Shared<ItemData> InventoryTabItems::ShowInfo(const Shared<ItemData>& item)
{
    const Shared<ItemData> shown = mSelectItemDialog->OnItemInfo(item);
    if (shown != item)
    {
        std::ranges::replace(mScrollView->CellData(), item, shown);
        std::ranges::replace(mHash_Item, item, shown);
        if (LastSelectedData == item)
            LastSelectedData = shown;
        mScrollView->UpdateCells();
    }
    return shown;
}

// Without buttonSelectType a touch replaces the choice with this one item, worn or not; with it,
// touches add and remove. The test for a chosen item comes before the one for the cap, so that a
// full choice can still shrink: at 50, touching a chosen cell gives 49, and touching another
// leaves 50.
int InventoryTabItems::CheckCellData(int index, bool buttonSelectType)
{
    auto& cells = mScrollView->CellData();
    if (index < 0 || index >= static_cast<int>(cells.size()))
        return static_cast<int>(mHash_Item.size());
    const Shared<ItemData> item = ShowInfo(cells[index]);
    if (!buttonSelectType)
    {
        LastSelectedData = item;
        mHash_Item = {item};
    }
    else if (item->EquippedSoulID != 0)
    {
        // A worn item is never taken into a sale or a dismantling, nor left as the last touched one.
        mSelectItemDialog->OnItemObjects(false);
        return static_cast<int>(mHash_Item.size());
    }
    else if (IsSelected(item))
    {
        Unselect(item);
        LastSelectedData = nullptr;
        mSelectItemDialog->OnItemObjects(false);
    }
    else if (static_cast<int>(mHash_Item.size()) >= MAX_SELECT_COUNT)
        return MAX_SELECT_COUNT;
    else
    {
        LastSelectedData = item;
        mHash_Item.push_back(item);
    }
    mScrollView->UpdateSelection();
    return static_cast<int>(mHash_Item.size());
}

bool InventoryTabItems::IsClassFilter(const std::set<CharacterType>& classes, const ItemData& item)
{
    const auto equipment = item.ProtoAs<ProtoData::EquipmentItemProto>();
    return equipment && (equipment->eClassType == CharacterType::ALL || classes.contains(equipment->eClassType));
}

// Each limit is an index into AutoFillterEnchants, whose value is the highest enchant level let
// through. One match is enough, so the widest limit decides: with values 3 and 7 chosen, an item
// at level 6 passes by the 7. An index outside the table is passed over.
bool InventoryTabItems::IsEnchantFilter(const std::set<InventoryAutoEnchantBelowType>& limits, const ItemData& item)
{
    const auto& settings = DataManager::GameSettings().AutoFillterEnchants;
    for (const InventoryAutoEnchantBelowType limit : limits)
    {
        const int index = static_cast<int>(limit);
        if (index >= 0 && index < static_cast<int>(settings.size()) && settings[index] >= item.EnchantLevel)
            return true;
    }
    return false;
}

// Choices within one group widen it, but an item has to pass each group; an empty group sets no
// limit. When all four are empty, no item is chosen, rather than the whole list. The cells are
// walked in the order shown, so when more than 50 match, the sort order settles which get in.
int InventoryTabItems::CheckCellData(const AutoSellChoice& filter)
{
    mHash_Item.clear();
    const bool anything = !filter.Hash_SelectCharacterType.empty() || !filter.Hash_SelectGradeType.empty() ||
                          !filter.Hash_SelectEnchantType.empty() || !filter.Hash_SelectTier.empty();
    for (const Shared<ItemData>& item : mScrollView->CellData())
    {
        if (!anything || static_cast<int>(mHash_Item.size()) >= MAX_SELECT_COUNT)
            break;
        if (item->EquippedSoulID != 0 || !item->ProtoIs<ProtoData::EquipmentItemProto>())
            continue;
        if (!filter.Hash_SelectCharacterType.empty() && !IsClassFilter(filter.Hash_SelectCharacterType, *item))
            continue;
        if (!filter.Hash_SelectGradeType.empty() && !filter.Hash_SelectGradeType.contains(item->GradeType()))
            continue;
        if (!filter.Hash_SelectEnchantType.empty() && !IsEnchantFilter(filter.Hash_SelectEnchantType, *item))
            continue;
        if (!filter.Hash_SelectTier.empty() && !filter.Hash_SelectTier.contains(item->Tier()))
            continue;
        mHash_Item.push_back(item);
    }
    mScrollView->UpdateSelection();
    return static_cast<int>(mHash_Item.size());
}

// Chooses an item that comes from outside the list, which has to be loaded first. Null, an item
// that is not listed or one chosen already leaves the choice alone and gives its present size.
int InventoryTabItems::CheckCellData(const Shared<ItemData>& itemData)
{
    const auto& cells = mScrollView->CellData();
    if (itemData && std::ranges::find(cells, itemData) != cells.end() && !IsSelected(itemData))
    {
        const Shared<ItemData> shown = ShowInfo(itemData);
        mHash_Item.push_back(shown);
        LastSelectedData = shown;
        mScrollView->UpdateSelection();
    }
    return static_cast<int>(mHash_Item.size());
}

void InventoryTabItems::RequestDismantleMessages()
{
    if (!mHash_Item.empty())
        Start(CoReceiveDismantle());
}

// Worn items never go out; an answer whose "result" is false changes nothing.
Routine InventoryTabItems::CoReceiveSell()
{
    // The ids are gathered before the wait, because the choice may change while the answer is on
    // its way. Apply then works on exactly what was sent, and it runs before the reload that reads
    // the user's items again.
    std::vector<uint64_t> ids;
    for (const auto& item : mHash_Item)
        if (item->EquippedSoulID == 0)
            ids.push_back(item->ID);
    if (ids.empty())
        co_return;
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::SellItemRequest{.List_ItemIds = ids});
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    const auto& answer = request.Result();
    answer.Apply(ids);
    PopupManager::Instance()->OpenReward().SetRewardItem(
        ItemRepresentation::Prototype(ProtoData::SystemItemProto::GOLD, answer.GetGold));
    FinishedDismantleOrSell();
}

Routine InventoryTabItems::CoReceiveDismantle()
{
    std::vector<uint64_t> ids;
    for (const auto& item : mHash_Item)
        if (item->EquippedSoulID == 0)
            ids.push_back(item->ID);
    // RequestDismantleMessages has tested the choice, but no id is left here when it held just
    // worn items.
    if (ids.empty())
        co_return;
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::DismantleItemRequest{.List_ItemIds = ids});
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    const auto& answer = request.Result();
    std::vector<ItemRepresentation> rows;
    for (const auto& info : answer.List_ShowItemInfos)
        rows.push_back(ItemRepresentation::Prototype(info.ProtoId, info.GetCount));
    PopupManager::Instance()->OpenReward().SetRewardItem(std::move(rows));
    answer.Apply(ids);
    if (ShellOpeners::HasHub())
        ItemOpeners::RefreshMakeItem();
    FinishedDismantleOrSell();
    // Counts the ids sent: with 5 items chosen, 1 of them worn, it logs 4.
    AnalyticsHelper::LogCustomEvent("Nitem_dismantle_user", "Count", static_cast<int>(ids.size()));
}

// The reload leaves GetItemData's order, so the sort has to follow it. The callback comes after
// both and finds the new list in place.
void InventoryTabItems::FinishedDismantleOrSell()
{
    RefreshItems(mLastItemIndex, mLastJobIndex, mLastRuneIndex);
    SortByDropdown(mLastSortType, mLastDescending);
    if (mCancelCallback)
        mCancelCallback();
    mSelectItemDialog->OnItemObjects(false);
}
