/*
 * Fills the equipment page from the player's items and puts the chosen gear on the soul through
 * the server. Open settles the slot and the two dialogs, then RefreshItems rebuilds or redraws the
 * list and CheckAutoEquipItem2 works out which slots the automatic choice would change. That
 * result, kept in equipItemIdArr, decides whether the button can be pressed and is what CoEquip
 * sends. The slot and the item last clicked are shared state: the list's selection mark and the
 * reopening of the selected item's dialog depend on them.
 */
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "items/widgets/ItemScrollView.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "souls/panel/ItemDetailDialogs.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/SlotRules.h"

using Enumerations::CharacterType;
using Enumerations::EquipmentItemType;
using namespace OptionalParts;

REGISTER_COMPONENT(SoulTabEquip);

namespace
{
using Equipment = ProtoData::EquipmentItemProto;

// Null for an item of another kind, so loops over all the player's items must test the result. The
// list's cells have already passed that test and are read without it.
Shared<Equipment> EquipmentOf(const ItemData& item)
{
    return item.ProtoAs<Equipment>();
}

// Weapons first, then armour, then accessories.
int TypeRank(EquipmentItemType type)
{
    using enum EquipmentItemType;
    switch (type)
    {
    case WEAPON: return 0;
    case HELM:
    case BRACELET:
    case BOOTS: return 1;
    case EARRING:
    case NECKLESS:
    case RING: return 2;
    default: return 3;
    }
}

bool IsArmour(EquipmentItemType type)
{
    using enum EquipmentItemType;
    return type == HELM || type == BRACELET || type == BOOTS;
}

bool IsAccessory(EquipmentItemType type)
{
    using enum EquipmentItemType;
    return type == EARRING || type == NECKLESS || type == RING;
}

// Higher tier, then higher grade, first; ties keep the order of the player's items.
void ByStrength(std::vector<Shared<ItemData>>& items, bool withEnchant)
{
    std::ranges::stable_sort(items, [withEnchant](const Shared<ItemData>& a, const Shared<ItemData>& b) {
        // Tier outweighs grade: tier 3 with grade 1 goes before tier 2 with grade 5. Without
        // withEnchant the last part is 0 for both items, so enchant levels have no say.
        const auto key = [withEnchant](const ItemData& item) {
            return std::tuple(item.Tier(), item.Grade, withEnchant ? item.EnchantLevel : 0);
        };
        return key(*a) > key(*b);
    });
}

// The working choice for one slot during the automatic selection.
struct Choice
{
    // Starts as the item worn now, or 0 for an empty slot.
    uint64_t ID = 0;
    // Once true, later passes leave the slot alone.
    bool Settled = false;
};

// A player state in which both slots of a pair hold one sub type would otherwise never settle.
constexpr int kMaxChoicePasses = SoulTabEquip::kSlotCount;
} // namespace

void SoulTabEquip::Describe(Members<SoulTabEquip>& m)
{
    m.Base<SoulTabBase>().Field(NAMED(mScrollView)).Optional(NAMED(mSoulTabInfo)).Optional(NAMED(mCurrentEquipDialog));
    m.Optional(NAMED(mSelectedEquipDialog)).Field(NAMED(mText_Empty));
    m.Field(NAMED(mAutoEquipBtn)).Action(NAMED(OnclickedAutoEquip));
}

void SoulTabEquip::OnCreate()
{
    SoulTabBase::OnCreate();
    mRootSoulPanel = GetInParents<MainSoulPanel>();
    // The selection mark follows equality with mLastClickedItemData, so code that replaces the
    // clicked cell's record must update that field too.
    mScrollView->IsSelectedFunc = [this](const Shared<ItemData>& item) { return item == mLastClickedItemData; };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnCellClicked(index); });
}

void SoulTabEquip::OnDisable()
{
    SoulTabBase::OnDisable();
    CloseDialogs();
    mLastClickedItemData = nullptr;
}

void SoulTabEquip::Open(Shared<BaseSoulData> soul, int equipIndex, bool openEquipped, bool openSelected, bool isReset)
{
    SetActiveCanvas(true);
    // Without a slot, the info page's marks and the clicked item are dropped, and any negative
    // index becomes -1. A move to another slot drops only the clicked item, which was picked from
    // the former slot's list.
    if (equipIndex < 0)
    {
        mSoulTabInfo->ClearItemSelectedMark();
        mLastClickedItemData = nullptr;
        equipIndex = -1;
    }
    else if (equipIndex != mEquipSlotIndex)
        mLastClickedItemData = nullptr;
    // Must be compared before mEquipSlotIndex is overwritten. The list is filtered by slot, so a
    // change from slot 1 to slot 3 needs it rebuilt even when isReset is false.
    const bool slotChanged = equipIndex != mEquipSlotIndex;
    mSoulData = std::move(soul);
    mEquipSlotIndex = equipIndex;

    const Shared<ItemData> worn = mEquipSlotIndex >= 0 ? mSoulData->GetEquipItemAtSlot(mEquipSlotIndex) : nullptr;
    if (openEquipped && worn)
        mCurrentEquipDialog->Open(worn, true, mEquipSlotIndex, -1);
    else
        mCurrentEquipDialog->Close();
    // This only refreshes a dialog that is already open on a clicked item. In every other case it
    // is closed, also when a change of slot has just dropped the item.
    if (openSelected && mLastClickedItemData && mSelectedEquipDialog->IsEnabled())
        mSelectedEquipDialog->Open(mLastClickedItemData, false, mEquipSlotIndex, 0);
    else
        mSelectedEquipDialog->Close();

    RefreshItems(slotChanged || isReset);
    CheckAutoEquipItem2();
}

// MinEquipLevel is not tested here, so the list also holds items that the soul's level does not
// yet allow. The automatic choice passes over those.
void SoulTabEquip::RefreshItems(bool isReset)
{
    const auto job = mSoulData->Proto()->eClassType;
    std::vector<Shared<ItemData>> items;
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        const auto equipment = EquipmentOf(*item);
        if (equipment && item->EquippedSoulID == 0 &&
            (equipment->eClassType == CharacterType::ALL || equipment->eClassType == job))
            items.push_back(item);
    }
    // Rebuilds on a reset, or when the list is empty although something is free. Otherwise the
    // cells keep their items and order and are only redrawn.
    if (isReset || (!items.empty() && mScrollView->CellData().empty()))
    {
        if (mEquipSlotIndex >= 0)
            std::erase_if(items, [this](const Shared<ItemData>& item) {
                return !InterfaceUtility::IsAvailableAtSlot(EquipmentOf(*item)->eSubType, mEquipSlotIndex);
            });
        // Strength is sorted before type on purpose: the second sort is stable, so the stronger
        // items stay in front within weapons, armour and accessories. With a slot chosen, the sort
        // by type is left out.
        ByStrength(items, false);
        if (mEquipSlotIndex < 0)
            std::ranges::stable_sort(
                items, {}, [](const Shared<ItemData>& item) { return TypeRank(EquipmentOf(*item)->eSubType); });
        mScrollView->SetCellData(std::move(items));
        mScrollView->ReloadData();
    }
    else
        mScrollView->UpdateCells();
    Show(mText_Empty, mScrollView->CellData().empty());
}

int SoulTabEquip::MaxItemCount() const
{
    return static_cast<int>(mScrollView->CellData().size());
}

// Goes over the slots in passes, giving each the first fitting item in order of strength, until
// all have settled. Slot 0 takes a weapon, slots 1 and 2 armour, slots 3 and 4 accessories, and
// the two items chosen for a pair must differ in sub type.
std::array<uint64_t, SoulTabEquip::kSlotCount> SoulTabEquip::ChooseBestEquipment(const BaseSoulData& soul)
{
    const auto job = soul.Proto()->eClassType;
    std::vector<Shared<ItemData>> free;
    for (const auto& [id, item] : DataManager::UserData()->Items)
        if (EquipmentOf(*item) && (item->EquippedSoulID == 0 || item->EquippedSoulID == soul.ProtoID) &&
            item->Count > 0)
            free.push_back(item);
    ByStrength(free, true);

    std::array<Choice, kSlotCount> choices;
    for (int slot = 0; slot < kSlotCount; ++slot)
        choices[slot].ID = slot < std::ssize(soul.Equipments) ? soul.Equipments[slot] : 0;
    // The sub type settled in one slot of each pair, which the other slot must then skip. NONE
    // rules nothing out.
    EquipmentItemType armourTaken = EquipmentItemType::NONE;
    EquipmentItemType accessoryTaken = EquipmentItemType::NONE;
    const auto subTypeOf = [](uint64_t id) {
        const auto item = DataManager::UserData()->GetItemData(id);
        const auto equipment = item ? EquipmentOf(*item) : nullptr;
        return equipment ? std::optional(equipment->eSubType) : std::nullopt;
    };

    const auto choose = [&](int slot) {
        Choice& choice = choices[slot];
        if (choice.Settled)
            return;
        const bool weapon = slot == 0;
        const bool armour = slot == 1 || slot == 2;
        const EquipmentItemType taken = armour ? armourTaken : accessoryTaken;
        // The items are sorted, so the first match is the best one. Weapons and armour must match
        // the soul's own class exactly, while accessories are not tested for class.
        const auto best = std::ranges::find_if(free, [&](const Shared<ItemData>& item) {
            const auto equipment = EquipmentOf(*item);
            if (soul.Level < equipment->MinEquipLevel)
                return false;
            if (weapon)
                return equipment->eClassType == job && equipment->eSubType == EquipmentItemType::WEAPON;
            if (armour)
                return equipment->eClassType == job && equipment->eSubType != taken && IsArmour(equipment->eSubType);
            return equipment->eSubType != taken && IsAccessory(equipment->eSubType);
        });
        if (best == free.end())
        {
            // Nothing fits, so the slot settles on what it already has.
            choice.Settled = true;
            return;
        }
        const ItemData& item = **best;
        if (weapon)
        {
            choice = {item.ID, true};
            return;
        }
        const EquipmentItemType type = EquipmentOf(item)->eSubType;
        // Example: slot 1 wears a helm, slot 2 wears boots, and the best armour is another pair of
        // boots. Slot 1 waits because slot 2 holds boots; slot 2 takes the new pair and settles.
        // In the next pass slot 1 skips boots and settles on the best helm or bracelet.
        if (choice.ID != item.ID)
        {
            for (int other = 0; other < kSlotCount; ++other)
                if (other != slot && choices[other].ID != 0 && subTypeOf(choices[other].ID) == type)
                    return; // The pair's other slot still holds one of this kind: wait for it to settle.
            choice.ID = item.ID;
        }
        choice.Settled = true;
        (armour ? armourTaken : accessoryTaken) = type;
    };

    for (int pass = 0; pass < kMaxChoicePasses && !std::ranges::all_of(choices, &Choice::Settled); ++pass)
        for (int slot = 0; slot < kSlotCount; ++slot)
            choose(slot);

    // A slot still waiting after the last pass falls back to the item worn, so it counts as
    // unchanged.
    std::array<uint64_t, kSlotCount> chosen{};
    for (int slot = 0; slot < kSlotCount; ++slot)
        chosen[slot] =
            choices[slot].Settled ? choices[slot].ID : (slot < std::ssize(soul.Equipments) ? soul.Equipments[slot] : 0);
    return chosen;
}

void SoulTabEquip::CheckAutoEquipItem2()
{
    const std::array<uint64_t, kSlotCount> chosen = ChooseBestEquipment(*mSoulData);
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        const uint64_t worn = slot < std::ssize(mSoulData->Equipments) ? mSoulData->Equipments[slot] : 0;
        // With 11 worn in slot 0 and nothing in slot 1, a choice of 11 and 25 is stored as 0 and
        // 25: only slot 1 needs a request.
        equipItemIdArr[slot] = chosen[slot] != worn ? chosen[slot] : 0;
    }
    mAutoEquipBtn->Interactable = std::ranges::any_of(equipItemIdArr, [](uint64_t id) { return id != 0; });
}

void SoulTabEquip::OnclickedAutoEquip()
{
    // Chosen afresh, since the items may have changed after the page was last filled.
    CheckAutoEquipItem2();
    Start(CoEquip());
}

Routine SoulTabEquip::CoEquip()
{
    // Both are copied because the page can be opened for another soul, and equipItemIdArr
    // refilled, while a reply is awaited.
    const Shared<BaseSoulData> soul = mSoulData;
    const std::array<uint64_t, kSlotCount> wanted = equipItemIdArr;
    std::vector<int> sent;
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        if (wanted[slot] == 0)
            continue;
        const Shared<ItemData> item = DataManager::UserData()->GetItemData(wanted[slot]);
        if (!item)
            continue;
        sent.push_back(slot);
        const NetworkMessages::EquipItemRequest equip{{.SoulID = soul->ProtoID, .SlotIndex = slot, .ItemID = item->ID}};
        // The slots go one after another, each waiting for the reply to the one before. Apply runs
        // only if the request succeeded and the reply's own Result is true.
        auto request = NetworkManager::Instance().SendRequest(equip, {.Background = true});
        co_await request;
        if (request.IsSucceeded() && request.Result().Result)
            equip.Apply();
    }
    for (const int slot : sent)
        mSoulTabInfo->OnOffEquipEffects(slot, true);
    if (!sent.empty())
    {
        if (const auto sound = SoundManager::Instance())
            sound->PlayUISound(EffectSoundType::Equip);
        mRootSoulPanel->RefreshAfterItemModification(true);
    }
    // Works on mSoulData as it is now, so the button fits the soul on the page even if that
    // changed during the requests.
    CheckAutoEquipItem2();
}

void SoulTabEquip::OnCellClicked(int index)
{
    auto& items = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(items))
        return;
    // The cell takes the record that ClearNewMark returns, and the cells are redrawn only if it
    // differs from the old one. The clicked item is read after this exchange, so that it equals
    // the cell's record and the selection mark shows.
    const Shared<ItemData> looked = std::exchange(items[index], ItemStacks::ClearNewMark(items[index]));
    mLastClickedItemData = items[index];
    if (looked != items[index])
        mScrollView->UpdateCells();
    mScrollView->UpdateSelection();
    mSelectedEquipDialog->Open(mLastClickedItemData, false, mEquipSlotIndex, index);
}

// One press closes one dialog, the clicked item's before the worn item's.
bool SoulTabEquip::HadleBackButton()
{
    if (mSelectedEquipDialog->IsEnabled())
        mSelectedEquipDialog->Close();
    else if (mCurrentEquipDialog->IsEnabled())
        mCurrentEquipDialog->Close();
    else
        return false;
    return true;
}

void SoulTabEquip::CloseDialogs()
{
    mSelectedEquipDialog->Close();
    mCurrentEquipDialog->Close();
}

// The index counts cells as now filtered and sorted; -1 means that the list holds no ring.
int SoulTabEquip::GetTutoPossibleEquipItem() const
{
    const auto& items = mScrollView->CellData();
    const auto found = std::ranges::find_if(
        items, [](const Shared<ItemData>& item) { return EquipmentOf(*item)->eSubType == EquipmentItemType::RING; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Without a ring nothing is clicked and the result is 0, not the -1 of the search.
int SoulTabEquip::OnCellClickedTuto()
{
    const int index = GetTutoPossibleEquipItem();
    if (index < 0)
        return 0;
    OnCellClicked(index);
    return index;
}
