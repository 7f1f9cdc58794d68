/*
 * Two tabs that offer the player's own items for the slots of one soul: runes in the first,
 * costumes in the second. In both, Open stores the soul and slot, shows the worn item in one
 * dialog and fills the scroll view from the user's items, while a cell click remembers the item
 * and shows it in a second dialog. That remembered item also decides which cell is drawn as
 * selected. The rune tab works from a map of runes in use, which has to be renewed before spare
 * runes are counted, and it lends its dialog, list and button updates to the rune openers as
 * callbacks.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "items/ItemOpeners.h"
#include "items/widgets/ItemScrollView.h"
#include "souls/panel/ItemDetailDialogs.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/rules/SlotRules.h"

using namespace OptionalParts;

REGISTER_COMPONENT(SoulTabRune);
REGISTER_COMPONENT(SoulTabCostume);

namespace
{
Shared<ProtoData::RuneItemProto> RuneOf(const ItemData& item)
{
    return item.ProtoAs<ProtoData::RuneItemProto>();
}
} // namespace

void SoulTabRune::Describe(Members<SoulTabRune>& m)
{
    m.Base<SoulTabBase>().Optional(NAMED(mSoulTabInfo)).Field(NAMED(mScrollView)).Optional(NAMED(mCurrentEquipDialog));
    m.Optional(NAMED(mSelectedEquipDialog)).Field(NAMED(mText_Empty)).Field(NAMED(mObj_Dropdown));
    m.Field(NAMED(mAutoRuneText)).Field(NAMED(mAutoRuneButton)).Action(NAMED(OnSortButton));
    m.Action(NAMED(OnClickAutoMix));
}

void SoulTabRune::OnCreate()
{
    SoulTabBase::OnCreate();
    // Compares the shared pointers, not IDs or rows, so the mark stays with the item when a new
    // sort moves it to another row.
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) { return item == mLastClickedItemData; };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnCellClicked(index); });
}

// Forgetting the clicked item keeps a later Open from bringing its dialog back. The slot index and
// the kind filter are not reset here, so opening the same slot again can count as unchanged.
void SoulTabRune::OnDisable()
{
    SoulTabBase::OnDisable();
    Show(mObj_Dropdown, false);
    mLastClickedItemData = nullptr;
    CloseDialogs();
}

void SoulTabRune::Open(Shared<BaseSoulData> soul, int slotIndex, bool openEquipped, bool openSelected, bool isEquip,
                       bool isReset)
{
    SetActiveCanvas(true);
    Show(mObj_Dropdown, true);
    // Has to be worked out before mRuneSlotIndex is overwritten below. A negative index means no
    // slot, and then the clicked item is dropped even if the index did not change.
    const bool unchanged = slotIndex == mRuneSlotIndex;
    if (!unchanged || slotIndex < 0)
        mLastClickedItemData = nullptr;
    mSoulData = std::move(soul);
    mRuneSlotIndex = slotIndex;

    const auto worn = mRuneSlotIndex >= 0 ? mSoulData->GetRuneItemAtSlot(mRuneSlotIndex) : nullptr;
    // With no slot, or an empty one, worn is null and the dialog closes instead of keeping the
    // rune of the slot before.
    if (openEquipped && worn)
        mCurrentEquipDialog->Open(worn, isEquip, mRuneSlotIndex);
    else
        mCurrentEquipDialog->Close();
    // Only renews a dialog that is already up; it does not open one. The -1 stands in for the row,
    // which is not known here as it is in OnCellClicked.
    if (openSelected && mLastClickedItemData && mSelectedEquipDialog->IsEnabled())
        mSelectedEquipDialog->Open(mLastClickedItemData, false, -1);

    // For the same slot the rows and their order are kept and only the cells are updated. A reset,
    // another slot or an empty list goes through OnSortButton, which collects and sorts the runes
    // anew.
    if (unchanged && !isReset && !mScrollView->CellData().empty())
        ReLoadItems();
    else
        OnSortButton(std::max(mLastSortedTypeIndex, 0));
    SetAutoMixButton();
}

void SoulTabRune::OnSortButton(int typeIndex)
{
    // Passing -1 keeps the kind chosen last, so a caller can rebuild the list without knowing the
    // filter. Filter 0 lists all kinds.
    if (typeIndex != -1)
        mLastSortedTypeIndex = typeIndex;
    const int filter = std::max(mLastSortedTypeIndex, 0);
    // Must come before the loop, since GetUsedRuneCount reads this map; an old map would list
    // runes that are already taken.
    mUsingRuneDic = ItemOpeners::RunesInUse();
    std::vector<Shared<ItemData>> runes;
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        const auto rune = RuneOf(*item);
        // A stack is listed while some of it is spare: 5 owned with 3 in slots leaves 2 and is
        // kept, 3 owned with 3 in slots leaves 0 and is skipped.
        if (rune && item->Count - GetUsedRuneCount(item->ID) > 0 &&
            (filter == 0 || InterfaceUtility::IsAvailablAtTab(rune->eSubType, filter)))
            runes.push_back(item);
    }
    // The level is negated so that ascending order puts high levels first. With filter 0, level 5
    // of kind 2 gives (-5, 2) and comes before (-5, 3) and (-3, 1). With a filter the second part
    // is 0, and the stable sort leaves runes of one level in the order of the user's items.
    std::ranges::stable_sort(runes, [filter](const Shared<ItemData>& a, const Shared<ItemData>& b) {
        const auto key = [filter](const ItemData& item) {
            const auto rune = RuneOf(item);
            // Higher levels first; among all kinds, then by kind.
            return std::tuple(-rune->Level, filter == 0 ? static_cast<int>(rune->eSubType) : 0);
        };
        return key(*a) < key(*b);
    });
    mScrollView->SetCellData(std::move(runes));
    mScrollView->ReloadData(true);
    Show(mText_Empty, mScrollView->CellData().empty());
}

void SoulTabRune::ReLoadItems()
{
    mUsingRuneDic = ItemOpeners::RunesInUse();
    mScrollView->UpdateCells();
}

void SoulTabRune::SetAutoMixButton()
{
    const bool upgradable = ItemDataExtensions::HasUpgradableRune(DataManager::UserData()->Items);
    // Upgrading takes precedence over mixing. If neither is possible the button shows the mix text
    // and is disabled.
    mAutoRuneText->SetTextId(upgradable ? StringConstants::RUNE_UPGRADE_AUTO : StringConstants::RUNE_MIX_RECOMMEND);
    mAutoRuneButton->Interactable = upgradable || ItemDataExtensions::HasMixableRune(DataManager::UserData()->Items);
}

void SoulTabRune::OnClickAutoMix()
{
    ItemOpeners::OpenRuneAutomatic(ProcessingHooks());
}

ItemOpeners::RuneTab SoulTabRune::ProcessingHooks()
{
    // The callbacks hold this reference and test it on each call, so one that runs after the tab
    // is gone does nothing.
    const Ref<SoulTabRune> tab = this;
    return {.CloseDialogs =
                [tab] {
                    if (tab)
                        tab->CloseDialogs();
                },
            .Rebuild =
                [tab](int typeIndex) {
                    if (tab)
                        tab->OnSortButton(typeIndex);
                },
            .RelabelAutoButton =
                [tab] {
                    if (tab)
                        tab->SetAutoMixButton();
                }};
}

void SoulTabRune::OnCellClicked(int index)
{
    const auto& runes = mScrollView->CellData();
    // std::ssize is signed, so the comparison with an int index stays signed too.
    if (index < 0 || index >= std::ssize(runes))
        return;
    mLastClickedItemData = runes[index];
    mScrollView->UpdateSelection();
    mSelectedEquipDialog->Open(mLastClickedItemData, false, index);
}

void SoulTabRune::CloseDialogs()
{
    mSelectedEquipDialog->Close();
    mCurrentEquipDialog->Close();
}

// One press closes one dialog, the clicked rune's before the worn rune's. False means nothing was
// open and leaves the press to the caller.
bool SoulTabRune::HadleBackButton()
{
    if (mSelectedEquipDialog->IsEnabled())
        mSelectedEquipDialog->Close();
    else if (mCurrentEquipDialog->IsEnabled())
        mCurrentEquipDialog->Close();
    else
        return false;
    return true;
}

// Answers from the map taken by the last OnSortButton or ReLoadItems, not from the current state
// of the souls.
int SoulTabRune::GetUsedRuneCount(uint64_t runeId) const
{
    return ValueOr(mUsingRuneDic, runeId);
}

int SoulTabRune::MaxItemCount() const
{
    return static_cast<int>(mScrollView->CellData().size());
}

void SoulTabCostume::Describe(Members<SoulTabCostume>& m)
{
    m.Base<SoulTabBase>().Field(NAMED(mScrollView)).Field(NAMED(mObj_TextEmpty)).Optional(NAMED(mCurrentCostumeDialog));
    m.Optional(NAMED(mSelectedCostumeDialog));
}

void SoulTabCostume::OnCreate()
{
    SoulTabBase::OnCreate();
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) { return item == mLastSelectedItem; };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
}

void SoulTabCostume::OnDisable()
{
    SoulTabBase::OnDisable();
    mLastSelectedItem = nullptr;
    mCurrentCostumeDialog->Close();
    mSelectedCostumeDialog->Close();
}

void SoulTabCostume::Close()
{
    SoulTabBase::Close();
    mCurrentCostumeDialog->Close();
    mSelectedCostumeDialog->Close();
}

void SoulTabCostume::Open(Shared<BaseSoulData> soul, int costumeSlotIndex, bool openEquiped, bool openSelected)
{
    SetActiveCanvas(true);
    mSoulData = std::move(soul);
    mCostumeSlotIndex = costumeSlotIndex;
    const auto worn = mCostumeSlotIndex >= 0 ? mSoulData->GetCostumeItemAtSlot(mCostumeSlotIndex) : nullptr;
    if (openEquiped && worn)
        mCurrentCostumeDialog->Open(worn, mCostumeSlotIndex, true, -1);
    else
        mCurrentCostumeDialog->Close();
    // No slot leaves this empty, and fitsSlot then accepts costumes of every subtype.
    const auto slotType = mCostumeSlotIndex >= 0
                              ? std::optional(InterfaceUtility::GetCostumeTypeAtSlot(mCostumeSlotIndex))
                              : std::nullopt;
    const auto fitsSlot = [&](const ItemData& item) {
        // Reads the costume record without a null test, so call it only on items known to be
        // costumes. The list filter below checks the record first, and mLastSelectedItem was
        // picked from such a list.
        return !slotType || item.ProtoAs<ProtoData::CostumeItemProto>()->SubType == *slotType;
    };
    // The clicked costume stays on show only if it also suits the new slot. Going to a slot of
    // another subtype, or to no slot, closes the dialog.
    if (openSelected && mLastSelectedItem && slotType && fitsSlot(*mLastSelectedItem) &&
        mSelectedCostumeDialog->IsEnabled())
        mSelectedCostumeDialog->Open(mLastSelectedItem, mCostumeSlotIndex, false, 0);
    else
        mSelectedCostumeDialog->Close();

    const auto& record = *mSoulData->Proto();
    std::vector<Shared<ItemData>> costumes;
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        const auto costume = item->ProtoAs<ProtoData::CostumeItemProto>();
        // Costumes worn by any soul are left out, this soul's own included; the worn one is seen
        // only in the current-costume dialog.
        if (costume && costume->IsAvailableGender(record) && item->EquippedSoulID == 0 && fitsSlot(*item))
            costumes.push_back(item);
    }
    mScrollView->SetCellData(std::move(costumes));
    mScrollView->ReloadData(true);
    Show(mObj_TextEmpty, mScrollView->CellData().empty());
}

void SoulTabCostume::OnClickCell(int index)
{
    const auto& costumes = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(costumes))
        return;
    mLastSelectedItem = costumes[index];
    mScrollView->UpdateSelection();
    mSelectedCostumeDialog->Open(mLastSelectedItem, mCostumeSlotIndex, false, index);
}

bool SoulTabCostume::HadleBackButton()
{
    if (mSelectedCostumeDialog->IsEnabled())
        mSelectedCostumeDialog->Close();
    else if (mCurrentCostumeDialog->IsEnabled())
        mCurrentCostumeDialog->Close();
    else
        return false;
    return true;
}

int SoulTabCostume::MaxItemCount() const
{
    return static_cast<int>(mScrollView->CellData().size());
}
