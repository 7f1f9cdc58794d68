/*
 * Shows the item picked in the inventory and starts what can be done with it: enchanting, the
 * tier-four upgrade, changing options or using it up. OnItemInfo is the centre: it stores the
 * current record, picks the info panel for the item's type and decides which buttons are shown and
 * enabled. The actions run as routines that wait for another window or for the server, refresh the
 * inventory list, and then either call OnItemInfo again with the item's present record or fall
 * back to the empty view. The use count is shared by the slider, the plus and minus buttons and
 * the request.
 */
#include "items/inventory/InventoryDetailDialog.h"

#include "core/state/DataManager.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "items/ItemOpeners.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/ItemInfoPanels.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/StoreProtoExtensions.h"
#include "ui/widgets/ItemSlot.h"

using Enumerations::ItemType;
using namespace OptionalParts;

REGISTER_COMPONENT(InventoryDetailDialog);

namespace
{
constexpr int kTextEquipmentTitle = 883;
constexpr int kTextItemTitle = 15;
constexpr int kTextBoosterTitle = 342;
constexpr int kTextBoosterUsed = 700181;
constexpr int kFirstLevelTicket = 213001;

UserData& User()
{
    return *DataManager::UserData();
}

GameSaveData& Save()
{
    return StoredRecords::Instance().GameSave;
}

bool WorldData()
{
    return DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD;
}
} // namespace

void InventoryDetailDialog::Describe(Members<InventoryDetailDialog>& m)
{
    m.Base<DialogBase>().Field(NAMED(mObj_ItemInfo)).Field(NAMED(mObj_ExistItemInfo)).Field(NAMED(mText_ItemName));
    m.Optional(NAMED(mText_InfoTitle)).Field(NAMED(mBaseItemSlot)).Field(NAMED(mConsumablesInfo));
    m.Field(NAMED(mEquipInfo)).Optional(NAMED(mRuneInfo)).Optional(NAMED(mInventoryPanel)).Field(NAMED(mObj_EquipInfo));
    m.Field(NAMED(mEquippedSoulInfo)).Optional(NAMED(mSoulSlot)).Field(NAMED(mSoulNameText)).Field(NAMED(mBtn_Enchant));
    m.Field(NAMED(mBtn_OptionChange)).Optional(NAMED(mBtn_Upgrade)).Field(NAMED(mObj_UseItem));
    m.Field(NAMED(mUseCountText)).Field(NAMED(mSlider_Count)).Field(NAMED(mBtn_Use));
    m.Action(NAMED(OnClickEnchant)).Action(NAMED(OnClickUpgradeT4Equipment)).Action(NAMED(OnClickOptionChange));
    m.Action(NAMED(OnClickUse)).Action(NAMED(OnClickPlus)).Action(NAMED(OnClickMinus));
    m.Action(NAMED(OnValueChangeCount)).Optional(NAMED(mObjItemOption)).Optional(NAMED(mObjItemOption2));
    m.Optional(NAMED(mObjTab)).Optional(NAMED(mTabGroup)).Action(NAMED(OnValueChangeEquipOption));
}

void InventoryDetailDialog::ResetOptionPages()
{
    if (mTabGroup)
        mTabGroup->SelectTabWithoutCallback(0);
    // The tab is selected without its callback, and the tab group may be missing, so the page is
    // switched directly.
    OnValueChangeEquipOption(0);
    Show(mObjTab, false);
}

void InventoryDetailDialog::OnValueChangeEquipOption(int index)
{
    Show(mObjItemOption, index == 0);
    Show(mObjItemOption2, index != 0);
}

void InventoryDetailDialog::Open()
{
    // The panel may be left unlinked and is then looked up among the parents. CoGrowth and
    // CoUseItem use it without a test, so Open has to run before them.
    if (!mInventoryPanel)
        mInventoryPanel = GetInParents<MainInventoryPanel>();
    SetActiveCanvas(true);
    ResetOptionPages();
    OnItemObjects(false);
    // Once per save, as soon as the player holds a piece that could reach the fourth tier.
    const bool ready = std::ranges::any_of(User().Items, [](const auto& entry) {
        const auto& item = *entry.second;
        return item.Proto() && item.Tier() >= 3 && item.Grade > 1;
    });
    if (!Save().ShowT4Guide && ready)
    {
        // Stored before the guide opens, so the guide is not offered again even if the game ends
        // while it is on screen.
        Save().ShowT4Guide = true;
        StoredRecords::Instance().Save();
        ItemOpeners::OpenT4Guide();
    }
}

void InventoryDetailDialog::Close()
{
    SetActiveCanvas(false);
}

void InventoryDetailDialog::OnItemObjects(bool show)
{
    mObj_ItemInfo->SetActive(show);
    mObj_ExistItemInfo->SetActive(!show);
    // With no current record CoGrowth and CoUseItem return at once, so a late click in the empty
    // view does nothing.
    if (!show)
        mCurrentItemData = nullptr;
}

Shared<ItemData> InventoryDetailDialog::OnItemInfo(const Shared<ItemData>& looked)
{
    ResetOptionPages();
    OnItemObjects(true);
    // The record to show is the one answered here, not the argument; everything below and the
    // caller work with it.
    const Shared<ItemData> item = ItemStacks::ClearGainedCount(looked);
    mCurrentItemData = item;
    mBaseItemSlot->SetupItemData(item);
    const auto proto = item->Proto();
    mText_ItemName->SetText(StringTable::GetString(proto->iName));
    const ItemType type = proto->eType;
    const bool equipment = type == ItemType::EQUIPMENT;
    const bool rune = type == ItemType::RUNE;
    const bool usable = type == ItemType::USABLE;
    mEquipInfo->Owner().SetActive(equipment);
    Show(mObjTab, equipment);
    mConsumablesInfo->Owner().SetActive(!equipment && !rune);
    Show(mRuneInfo, rune);
    if (equipment)
        mEquipInfo->SetItemInfo(item);
    else if (rune && mRuneInfo)
        mRuneInfo->SetItemInfo(item);
    else if (!rune)
        mConsumablesInfo->SetItemInfo(item);
    if (mText_InfoTitle)
        mText_InfoTitle->SetTextId(equipment || rune ? kTextEquipmentTitle : kTextItemTitle);

    mObj_EquipInfo->SetActive(equipment || rune);
    mObj_UseItem->SetActive(usable);
    if (usable)
    {
        // The whole stack is preset, except for this one ticket, which starts at 1. With 7 held
        // the label reads 7/7, or 1/7 for the ticket.
        mUseItemCount = item->ProtoID == kFirstLevelTicket ? 1 : item->Count;
        // A single item gets the range 0 to 1, because 1 to 1 would leave the slider no travel.
        // The slider can therefore reach 0, which CoUseItem refuses.
        mSlider_Count->SetRange(item->Count == 1 ? 0.f : 1.f, static_cast<float>(item->Count));
        mSlider_Count->SetValueSilently(static_cast<float>(mUseItemCount));
        ShowUseCount();
    }

    // An EquippedSoulID of 0 means that nobody wears the item. An id not found among the available
    // souls hides the wearer as well.
    const auto soul = item->EquippedSoulID != 0 ? ValueOr(User().AvailableSouls, item->EquippedSoulID) : nullptr;
    mEquippedSoulInfo->SetActive(soul != nullptr);
    if (soul)
    {
        if (mSoulSlot)
            mSoulSlot->Setup(soul);
        mSoulNameText->SetText(StringTable::GetString(soul->Proto()->iName));
    }

    mBtn_Enchant->Owner().SetActive(equipment);
    mBtn_OptionChange->Owner().SetActive(equipment);
    mBtn_Use->Owner().SetActive(usable);
    // Hidden first and shown again only when every condition below holds, so nothing is left over
    // from the item shown before.
    Show(mBtn_Upgrade, false);
    if (equipment && WorldData())
    {
        const int tier = item->Tier();
        const auto& levels = DataManager::GameSettings().MaxEnchantLevel;
        // The list begins with tier 1, so tier 3 reads levels[2]. A tier outside the list gets a
        // cap of 0, and no level from 0 up is below that, so enchanting is switched off.
        const int cap = tier >= 1 && tier <= static_cast<int>(levels.size()) ? levels[tier - 1] : 0;
        // The upgrade is offered only for a piece that has an upgrade row.
        if (mBtn_Upgrade && tier == 3 && item->Grade >= 2 && item->EnchantLevel == cap &&
            ItemOpeners::HasUpgradeRow(*item))
        {
            mBtn_Upgrade->Interactable = true;
            Show(mBtn_Upgrade, DataManager::ItemT4 == 1);
        }
        // If the cap of tier 3 were 10, a piece at level 9 could still be enchanted and would show
        // no upgrade. At level 10 enchanting stops and the upgrade may appear.
        mBtn_Enchant->Interactable = tier > 1 && item->EnchantLevel < cap;
        mBtn_OptionChange->Interactable = tier > 2;
    }
    return item;
}

void InventoryDetailDialog::ShowUseCount()
{
    mUseCountText->SetText(Format("{0}/{1}", mUseItemCount, static_cast<int>(mSlider_Count->MaxValue())));
}

void InventoryDetailDialog::OnClickPlus()
{
    if (mUseItemCount < mSlider_Count->MaxValue())
    {
        ++mUseItemCount;
        // Set silently because the count is already right and the label is refreshed by the next
        // line.
        mSlider_Count->SetValueSilently(static_cast<float>(mUseItemCount));
        ShowUseCount();
    }
}

void InventoryDetailDialog::OnClickMinus()
{
    // The test against 1 matters for a single item, whose slider begins at 0: this button stops at
    // 1, although dragging can still reach 0.
    if (mUseItemCount > mSlider_Count->MinValue() && mUseItemCount != 1)
    {
        --mUseItemCount;
        mSlider_Count->SetValueSilently(static_cast<float>(mUseItemCount));
        ShowUseCount();
    }
}

void InventoryDetailDialog::OnValueChangeCount(float value)
{
    // The cast drops the fraction, so 3.9 counts as 3.
    mUseItemCount = static_cast<int>(value);
    ShowUseCount();
}

Routine InventoryDetailDialog::CoGrowth(int action)
{
    // A local copy, because the selection can change during the wait and the lookup afterwards has
    // to concern the item the action began with.
    const Shared<ItemData> item = mCurrentItemData;
    if (!item)
        co_return;
    switch (action)
    {
    case 0: co_await ItemOpeners::OpenEnchant(item); break;
    case 1: co_await ItemOpeners::OpenT4Upgrade(item); break;
    default: co_await ItemOpeners::OpenOptionChange(item); break;
    }
    mInventoryPanel->RefreshItems();
    // Looked up again by ID, since the action may have replaced or removed the record. An item
    // that is gone leaves the empty view.
    if (const auto now = User().GetItemData(item->ID))
        OnItemInfo(now);
    else
    {
        ResetOptionPages();
        OnItemObjects(false);
    }
}

// A count below 1 is never sent.
Routine InventoryDetailDialog::CoUseItem(int useCount)
{
    const Shared<ItemData> item = mCurrentItemData;
    if (!item || useCount < 1)
        co_return;
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ItemUseRequest{.ItemID = item->ID, .UseCount = useCount});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Applied before the refresh and the lookup, so that both see the state after the use.
    const auto applied = request.Result().Apply();
    mInventoryPanel->RefreshItems();
    const auto now = User().GetItemData(item->ID);
    if (now && now->Count >= 1)
        OnItemInfo(now);
    else
        OnItemObjects(false);
    // Received items take precedence; the booster notice appears only when there are none. It
    // takes the name from the local record, which outlives the used-up stack.
    const auto rewards = StoreProtoExtensions::MergeItems(applied.Items);
    if (!rewards.empty())
        PopupManager::Instance()->OpenReward().SetRewardItem(rewards);
    else if (applied.IsBoosterItem)
        PopupManager::Instance()->Open().SetSample(
            kTextBoosterTitle, StringTable::GetFormatString(
                                   kTextBoosterUsed, {{"ItemName", StringTable::GetString(item->Proto()->iName)}}));
}
