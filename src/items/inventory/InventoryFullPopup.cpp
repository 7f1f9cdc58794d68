/*
 * Tells the player that the inventory is full and offers ways to make room: sell or dismantle
 * low-tier equipment, handle runes automatically, or go to the inventory. SetEquipGarbageItem
 * picks the pieces to give up; it runs on opening to set the buttons and again on each sell or
 * dismantle click. The chosen IDs go to the server, and the answer is applied to the player's data
 * only if it reports success. Closing ends the wait of CoOpenOne and destroys the popup's object,
 * so each opening after that works on a new one.
 */
#include "items/inventory/InventoryFullPopup.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "items/ItemOpeners.h"
#include "items/inventory/MainInventoryPanel.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "shell/ShellOpeners.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/rules/SortOrderExtension.h"

REGISTER_COMPONENT(InventoryFullPopup);

using Enumerations::EquipmentItemType;

namespace
{
constexpr int kTextTitle = 9;
// Tier-two pieces beyond these, the best enchanted, are kept.
constexpr size_t kKeptTierTwo = 3;

// Registers the routine during static initialisation, so code that finds the inventory full can
// open this popup through PopupManager alone.
const bool kRegistered = PopupManager::MaxInventoryOpener.Fill(&InventoryFullPopup::CoOpenOne);

// CoOpenOne relies on this testing false once Close has destroyed the popup, and then makes a new
// one.
Ref<InventoryFullPopup> sOpen;
} // namespace

void InventoryFullPopup::Describe(Members<InventoryFullPopup>& m)
{
    m.Base<WindowBase>().Optional(NAMED(mTitleText)).Optional(NAMED(mContentsText)).Optional(NAMED(mRuneText));
    m.Optional(NAMED(mDismantleBtn)).Optional(NAMED(mSellBtn)).Optional(NAMED(mAutoRuneBtn));
    m.Action(NAMED(OnClickedSell)).Action(NAMED(OnClickedDismantle)).Action(NAMED(OnclickedAutoUpgrade));
    m.Action(NAMED(OnClickedInventroy)).Action(NAMED(OnClickedCancel)).Action(NAMED(OnBackButton));
}

Routine InventoryFullPopup::CoOpenOne()
{
    if (!sOpen)
        sOpen = Template::Require("PopupInventoryFull")
                    ->Instantiate<InventoryFullPopup>(&PopupManager::Instance()->Owner());
    // Waits until the window is closed, so whoever awaits the opener goes on only after the player
    // has decided.
    co_await sOpen->Open();
}

WindowResult<> InventoryFullPopup::Open()
{
    const WindowResult<> result = OpenWindow();
    if (mTitleText)
        mTitleText->SetTextId(kTextTitle);
    if (mContentsText)
        mContentsText->SetTextId(StringConstants::INVENTORYFULLCONTENTS);
    if (mAutoRuneBtn)
        ItemDataExtensions::SetupAutoRuneButton(*mAutoRuneBtn, mRuneText.Get());
    SetEquipGarbageItem();
    return result;
}

void InventoryFullPopup::SetEquipGarbageItem()
{
    listGarbageItem.clear();
    std::vector<Shared<ItemData>> candidates;
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        const auto proto = item->Proto();
        // Worn pieces and those of tier 3 or higher are never candidates. The proto is tested
        // first because its type is read next.
        if (proto && item->Count > 0 && proto->eType == Enumerations::ItemType::EQUIPMENT &&
            item->EquippedSoulID == 0 && item->Tier() < 3)
            candidates.push_back(item);
    }
    std::ranges::stable_sort(candidates, {},
                             [](const auto& item) { return SortOrderExtension::GetEquipTypeSortOrger(*item); });

    std::vector<Shared<ItemData>> tierTwo;
    for (const auto& item : candidates)
    {
        if (item->Tier() == 1)
            listGarbageItem.push_back(item->ID);
        else if (item->Tier() == 2)
        {
            // Tier-two rings, necklaces, earrings and bracelets are left out altogether, and they
            // do not count towards the three pieces kept below.
            const auto type = item->ProtoAs<ProtoData::EquipmentItemProto>()->eSubType;
            if (type != EquipmentItemType::RING && type != EquipmentItemType::NECKLESS &&
                type != EquipmentItemType::EARRING && type != EquipmentItemType::BRACELET)
                tierTwo.push_back(item);
        }
    }
    // Lowest enchant level first. The sort is stable, so pieces of equal level stay in the type
    // order made above.
    std::ranges::stable_sort(tierTwo, {}, &ItemData::EnchantLevel);
    // Levels 0, 2, 2, 4 and 7 give up the 0 and the first 2 and keep the last three. Adding to the
    // index instead of subtracting from the size avoids unsigned wrap-around when there are fewer
    // than three pieces.
    for (size_t index = 0; index + kKeptTierTwo < tierTwo.size(); ++index)
        listGarbageItem.push_back(tierTwo[index]->ID);

    if (listGarbageItem.empty())
    {
        if (mDismantleBtn)
            mDismantleBtn->Interactable = false;
        if (mSellBtn)
            mSellBtn->Interactable = false;
    }
}

void InventoryFullPopup::OnClickedSell()
{
    // Picked afresh, because items may have been worn, enchanted or removed since the popup
    // opened.
    SetEquipGarbageItem();
    Start(PlaySellITem());
}

void InventoryFullPopup::OnClickedDismantle()
{
    SetEquipGarbageItem();
    Start(PlayDismantle());
}

// A refused answer ("result" false) changes nothing, as a failed request does.
Routine InventoryFullPopup::PlaySellITem()
{
    if (listGarbageItem.empty())
        co_return;
    // Copied, because another click can rebuild listGarbageItem during the wait, while Apply needs
    // exactly the IDs that were sent.
    const std::vector<uint64_t> sold = listGarbageItem;
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::SellItemRequest{.List_ItemIds = sold});
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
    {
        Close();
        co_return;
    }
    const auto& answer = request.Result();
    answer.Apply(sold);
    // Close destroys the popup's object, so from here on the routine uses only its own locals and
    // the shared services, not the popup's fields.
    Close();
    const auto gold = DataManager::Items().Find(ProtoData::SystemItemProto::GOLD);
    if (gold)
        PopupManager::Instance()->OpenReward().SetRewardItem(
            ItemRepresentationExtension::GetItemRepresentation(*gold, answer.GetGold));
}

Routine InventoryFullPopup::PlayDismantle()
{
    if (listGarbageItem.empty())
        co_return;
    const std::vector<uint64_t> dismantled = listGarbageItem;
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::DismantleItemRequest{.List_ItemIds = dismantled});
    co_await request;
    if (!request.IsSucceeded() || !request.Result().Result)
    {
        Close();
        co_return;
    }
    const auto& answer = request.Result();
    std::vector<ItemRepresentation> rows;
    // Items without a known proto are skipped, as there is nothing to build a reward row from.
    for (const auto& info : answer.List_ShowItemInfos)
        if (const auto proto = DataManager::Items().Find(info.ProtoId))
            rows.push_back(ItemRepresentationExtension::GetItemRepresentation(*proto, info.GetCount));
    Close();
    PopupManager::Instance()->OpenReward().SetRewardItem(std::move(rows));
    answer.Apply(dismantled);
    AnalyticsHelper::LogCustomEvent("Nitem_dismantle_user", "Count", static_cast<int>(dismantled.size()));
}

void InventoryFullPopup::OnclickedAutoUpgrade()
{
    const ItemMap& items = DataManager::UserData()->Items;
    // Either kind of work is enough to open the automatic rune window. With neither, the button is
    // switched off and the popup stays open.
    if (ItemDataExtensions::HasUpgradableRune(items) || ItemDataExtensions::HasMixableRune(items))
        ItemOpeners::OpenRuneAutomatic();
    else if (mAutoRuneBtn)
        mAutoRuneBtn->Interactable = false;
}

void InventoryFullPopup::OnClickedInventroy()
{
    // Closed first, so the popup does not stay above the inventory; without a hub the click only
    // closes it.
    Close();
    if (ShellOpeners::HasHub())
        ItemOpeners::InventoryPanel()->Open();
}

void InventoryFullPopup::Close()
{
    // No pending result means that the window is already closed, so a second call neither answers
    // nor destroys again.
    if (!mResult)
        return;
    // The result is given before the object is destroyed, so that the wait in CoOpenOne can end.
    CloseWindow();
    Owner().Destroy();
}
