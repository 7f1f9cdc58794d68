/*
 * Applies the results of item actions to the player's shared UserData and binds the item messages
 * to their JSON keys. Most actions are merged from the answer: gold, stacks, card pieces, souls
 * and missions. Putting on and taking off gear, runes and costumes works from the request's own
 * fields instead, through Wear, which keeps the soul's slot and the item's wearer in step.
 * Selling, dismantling and rune work also need the caller's list of the items used up, as the code
 * that removes them goes by those ids.
 */
#include "net/messages/ItemMessages.h"

#include "core/data/PriceRules.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/reflect/JsonValue.h"

using namespace NetworkMessages;

void SellItemResponse::Apply(const std::vector<uint64_t>& sold) const
{
    UserData& user = *DataManager::UserData();
    // Gold is the new total, not the amount earned, so it is set and not added. Without one the
    // stored gold stays as it is, but the items are still removed.
    if (Gold)
        user.SetGoldCount(*Gold);
    for (const uint64_t id : sold)
        user.RemoveItem(id);
}

// Merges everything the used item gave and returns what was gained. The souls and items in the
// result are gathered by the Merges calls, which take its lists as arguments.
ItemUseResponse::ApplyResult ItemUseResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    ApplyResult result;
    // BattlePoint isn't optional here, so a Current of 0 is taken as no points sent and the stored
    // ones are kept.
    if (BattlePoint.Current > 0)
        user.SetBattlePointCount(BattlePoint);
    Merges::GrantSouls(ReceivedSouls, result.list_NewSouls);
    Merges::GrantCardPieces(ModifiedCardPieces, result.Items);
    Merges::UpdateItems(Items, result.Items);
    // Comes after the merge of the received items, so if the used stack is also among them, this
    // record is the one written last.
    if (UseItemInfo)
        user.UpdateItem(UseItemInfo->ID, UseItemInfo);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    ResponseUtility::ApplyToUserData(ModifiedQuests);

    // A default DateTime means that booster wasn't part of the answer, so its stored end time
    // stays. A real time replaces the stored one outright, without adding durations, and marks the
    // result as a booster use.
    const auto extend = [&result](DateTime& stored, DateTime sent) {
        if (sent == DateTime())
            return;
        stored = sent;
        result.IsBoosterItem = true;
    };
    extend(user.Booster.ExpBoosterTime, ExpBoosterExpire);
    extend(user.Booster.ItemBoosterTime, ItemBoosterExpire);
    extend(user.Booster.CardBoosterTime, CardBoosterExpire);
    // Looks at the stored points, so it has to follow SetBattlePointCount above. It also runs when
    // this answer sent no points but the stored ones are full.
    if (user.BattlePoint.IsFull())
        Merges::BattlePointsFilled()();
    return result;
}

void ItemOptionChangeResponse::Apply() const
{
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    Merges::StoreOrRemove(list_Items);
}

// Result isn't looked at: gold, missions and items are merged the same way whatever the outcome,
// so the caller has to read Result itself.
void EnchantItemResponse::Apply() const
{
    Merges::Gold(Gold);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    Merges::StoreOrRemove(list_Items);
}

Shared<ItemData> UpgradeItemResponse::CreateNewItem() const
{
    // The new item is optional, but the material counts are written either way. The caller gets
    // null back when no item was sent and has to check for it.
    if (Item)
        DataManager::UserData()->AddNewItem(Item->ID, Item);
    // The count is handed over as the stack's new count, not as the amount used up: a material
    // sent with 7 is set to 7. Its ProtoID plays no part here.
    for (const UpgradeItemMaterialInfo& material : Materials)
        Merges::SetStackCount(material.ID, material.Count);
    return Item;
}

void ItemOptionLockResponse::Apply() const
{
    // Testing ModifiedItem first keeps the lookup from reading a null pointer. An answer without
    // an item, or with one the player doesn't hold, ends up as a null stack and changes nothing.
    const Shared<ItemData> stack = ModifiedItem ? DataManager::UserData()->GetItemData(ModifiedItem->ID) : nullptr;
    // The id alone isn't enough: the stored stack must also be of the same ProtoID. Then just
    // Count is taken from the answer, and the other fields of the stored stack are left alone.
    if (stack && stack->ProtoID == ModifiedItem->ProtoID)
        DataManager::UserData()->Items[stack->ID] =
            Merges::Changed(stack, [this](ItemData& changed) { changed.Count = ModifiedItem->Count; });
}

// Stores the side effects of making: missions, gold, stack counts, card pieces and a new soul. The
// entries of ResultItems aren't stored here.
void MakeItemResponse::ShowItemsApply() const
{
    UserData& user = *DataManager::UserData();
    ResponseUtility::ApplyToUserData(Dic_Quests);
    ResponseUtility::ApplyToUserData(Dic_Achievement);
    Merges::Gold(Gold);
    for (const auto& [index, material] : Dic_ShowItems)
        Merges::SetStackCount(material.Id, material.Count);
    // ModifiedCardPieces is a plain member that exists even when none were sent, so a SkinID above
    // 0 marks a real one. Count replaces the stored number; GetCount, the part just gained, isn't
    // added on top.
    if (ModifiedCardPieces.SkinID > 0)
        user.OwnedCardPieces[ModifiedCardPieces.SkinID] = ModifiedCardPieces.Count;
    // Both tests are needed, as a soul record may be present yet name no soul.
    if (ReceivedSouls && ReceivedSouls->ProtoID > 0)
        user.UpdateNewlyAddedSoul(ReceivedSouls);
}

void DismantleItemResponse::Apply(const std::vector<uint64_t>& dismantled) const
{
    UserData& user = *DataManager::UserData();
    // Removal comes before the received stacks are written. In the other order, a stack whose id
    // is also in the dismantled list would be stored and then deleted again.
    for (const uint64_t id : dismantled)
        user.RemoveItem(id);
    for (const ShowItemInfos& info : List_ShowItemInfos)
    {
        // A fresh record is built for each stack. A TotalCount of 8 with a GetCount of 3 becomes a
        // stack of 8 of which 3 are new, so the total must not be added to the old count.
        auto stack = MakeShared<ItemData>();
        stack->ID = info.Id;
        stack->ProtoID = info.ProtoId;
        stack->Count = info.TotalCount;
        stack->GetCount = info.GetCount;
        user.UpdateItem(stack->ID, stack);
    }
    ResponseUtility::ApplyToUserData(Dic_Quests);
    ResponseUtility::ApplyToUserData(Dic_Achievement);
}

void ExpansionInventoryResponse::Apply() const
{
    Merges::Gems(PaidGem, BonusGem);
    Merges::IfSent(DataManager::UserData()->InventoryExpansionCount, ExpansionCount);
}

// The keys of the map are the stacks used; the amounts beside them aren't read. Whether a stack
// goes depends on its stored Count alone, so the used amounts must already have been taken off
// before this runs.
void RuneUpgradeOrMixResponse::Apply(const OrderedMap<uint64_t, int>& consumed) const
{
    UserData& user = *DataManager::UserData();
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    for (const auto& [id, count] : consumed)
    {
        // A used stack that now holds 0 is removed, while one with 2 left stays. An id the player
        // doesn't have is passed over.
        if (const Shared<ItemData> stack = user.GetItemData(id); stack && stack->Count < 1)
            user.RemoveItem(id);
    }
    Merges::Gold(Gold);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    // Stored after the used-up stacks are gone, so a result that keeps the id of one of them isn't
    // removed along with it.
    if (ResultItem)
        user.Items[ResultItem->ID] = ResultItem;
}

void ItemUseResponse::Describe(Members<ItemUseResponse>& m)
{
    // The first booster key begins with a capital letter and the other two don't. They are wire
    // names, so keep the spelling as it is.
    m.Json("result", &ItemUseResponse::Result)
        .Json("items", &ItemUseResponse::Items)
        .Json("useItemInfo", &ItemUseResponse::UseItemInfo)
        .Json("cardPieces", &ItemUseResponse::ModifiedCardPieces)
        .Json("getCharacterInfo", &ItemUseResponse::ReceivedSouls)
        .Json("gold", &ItemUseResponse::Gold)
        .Json("bp", &ItemUseResponse::BattlePoint)
        .Json("quests", &ItemUseResponse::ModifiedQuests)
        .Json("achievements", &ItemUseResponse::ModifiedAchievements)
        .Json("ExpBoosterExpire", &ItemUseResponse::ExpBoosterExpire)
        .Json("cardBoosterExpire", &ItemUseResponse::CardBoosterExpire)
        .Json("itemBoosterExpire", &ItemUseResponse::ItemBoosterExpire);
}

void ItemUseRequest::Describe(Members<ItemUseRequest>& m)
{
    m.Json("itemId", &ItemUseRequest::ItemID).Json("useCount", &ItemUseRequest::UseCount);
}

void ItemOptionChangeResponse::Describe(Members<ItemOptionChangeResponse>& m)
{
    m.Json("items", &ItemOptionChangeResponse::list_Items)
        .Json("quests", &ItemOptionChangeResponse::ModifiedQuests)
        .Json("achievements", &ItemOptionChangeResponse::ModifiedAchievements);
}

void ItemOptionChangeRequest::Describe(Members<ItemOptionChangeRequest>& m)
{
    m.Json("baseId", &ItemOptionChangeRequest::ChangeItemID)
        .Json("materialId", &ItemOptionChangeRequest::MaterialID)
        .Json("moonId", &ItemOptionChangeRequest::moonId);
}

void EnchantItemResponse::Describe(Members<EnchantItemResponse>& m)
{
    m.Json("enchantResult", &EnchantItemResponse::Result)
        .Json("items", &EnchantItemResponse::list_Items)
        .Json("gold", &EnchantItemResponse::Gold)
        .Json("quests", &EnchantItemResponse::ModifiedQuests)
        .Json("achievements", &EnchantItemResponse::ModifiedAchievements);
}

void EnchantItemRequest::Describe(Members<EnchantItemRequest>& m)
{
    m.Json("baseId", &EnchantItemRequest::ItemID)
        .Json("materialId", &EnchantItemRequest::MaterialID)
        .Json("materialId_2", &EnchantItemRequest::MaterialID2)
        .Json("materialId_3", &EnchantItemRequest::MaterialID3);
}

void UpgradeItemResponse::UpgradeItemMaterialInfo::Describe(Members<UpgradeItemMaterialInfo>& m)
{
    m.Json("id", &UpgradeItemResponse::UpgradeItemMaterialInfo::ID)
        .Json("proto_id", &UpgradeItemResponse::UpgradeItemMaterialInfo::ProtoID)
        .Json("count", &UpgradeItemResponse::UpgradeItemMaterialInfo::Count);
}

void UpgradeItemResponse::Describe(Members<UpgradeItemResponse>& m)
{
    m.Json("item", &UpgradeItemResponse::Item).Json("materialitems", &UpgradeItemResponse::Materials);
}

void UpgradeItemRequest::Describe(Members<UpgradeItemRequest>& m)
{
    m.Json("n_base_id", &UpgradeItemRequest::ItemID);
}

void ItemOptionLockResponse::Describe(Members<ItemOptionLockResponse>& m)
{
    m.Json("result", &ItemOptionLockResponse::Result).Json("items", &ItemOptionLockResponse::ModifiedItem);
}

void ItemOptionLockRequest::Describe(Members<ItemOptionLockRequest>& m)
{
    // Locking and unlocking send the same two keys, so the address is what tells the server which
    // one is meant.
    m.Json("itemId", &ItemOptionLockRequest::ItemID).Json("pos", &ItemOptionLockRequest::Index);
}

void ItemOptionUnlockRequest::Describe(Members<ItemOptionUnlockRequest>& m)
{
    m.Json("itemId", &ItemOptionUnlockRequest::ItemID).Json("pos", &ItemOptionUnlockRequest::Index);
}

void MakeItemResponse::MakeResultItem::Describe(Members<MakeResultItem>& m)
{
    m.Json("item", &MakeItemResponse::MakeResultItem::Item).Json("result", &MakeItemResponse::MakeResultItem::Result);
}

void MakeItemResponse::ShowItemInfos::Describe(Members<ShowItemInfos>& m)
{
    m.Json("id", &MakeItemResponse::ShowItemInfos::Id)
        .Json("proto_id", &MakeItemResponse::ShowItemInfos::ProtoId)
        .Json("count", &MakeItemResponse::ShowItemInfos::Count);
}

void MakeItemResponse::Describe(Members<MakeItemResponse>& m)
{
    // AfterRead hooks OnDeserialized in behind the members, as its checks compare several of them
    // and can't be made while one is being read.
    m.Json("resultItemInfos", &MakeItemResponse::ResultItems)
        .Json("showItemInfos", &MakeItemResponse::Dic_ShowItems)
        .Json("gold", &MakeItemResponse::Gold)
        .Json("achievements", &MakeItemResponse::Dic_Achievement)
        .Json("quests", &MakeItemResponse::Dic_Quests)
        .Json("cardPiece", &MakeItemResponse::ModifiedCardPieces)
        .Json("newCharacter", &MakeItemResponse::ReceivedSouls)
        .AfterRead(&MakeItemResponse::OnDeserialized);
}

// Turns down an answer that names nothing made, so that code showing the result can count on
// having something to show.
void MakeItemResponse::OnDeserialized()
{
    // Card pieces can stand in for made items, but then both the skin and the gained amount must
    // be above 0. With no items, SkinID 12 and GetCount 5 pass, while SkinID 12 and GetCount 0
    // throw.
    if (ResultItems.empty() && (ModifiedCardPieces.SkinID <= 0 || ModifiedCardPieces.GetCount <= 0))
        throw JsonError("The make answer lists neither a made item nor card pieces");
    // One bad record rejects the whole answer. Past this point each record has a non-null Item
    // with a ProtoID above 0.
    for (const MakeResultItem& record : ResultItems)
        if (!record.Item || record.Item->ProtoID <= 0)
            throw JsonError("A record of the make answer names no item");
}

void MakeItemRequest::Describe(Members<MakeItemRequest>& m)
{
    m.Json("makeId", &MakeItemRequest::MakeId).Json("makeCount", &MakeItemRequest::MakeCount);
}

void MakeItemLimitResponse::MakeLimitList::Describe(Members<MakeLimitList>& m)
{
    m.Json("protoId", &MakeItemLimitResponse::MakeLimitList::protoId)
        .Json("type", &MakeItemLimitResponse::MakeLimitList::strType)
        .Json("count", &MakeItemLimitResponse::MakeLimitList::Count)
        .Json("update", &MakeItemLimitResponse::MakeLimitList::StrUpdate);
}

void MakeItemLimitResponse::Describe(Members<MakeItemLimitResponse>& m)
{
    m.Json("limitList", &MakeItemLimitResponse::EventLimitList);
}

void DismantleItemResponse::ShowItemInfos::Describe(Members<ShowItemInfos>& m)
{
    // Not the same type as the ShowItemInfos of the make answer: "count" is the stack's total
    // here, and "getCount" gives the part gained.
    m.Json("id", &DismantleItemResponse::ShowItemInfos::Id)
        .Json("proto_id", &DismantleItemResponse::ShowItemInfos::ProtoId)
        .Json("count", &DismantleItemResponse::ShowItemInfos::TotalCount)
        .Json("getCount", &DismantleItemResponse::ShowItemInfos::GetCount)
        .Json("equip_char_id", &DismantleItemResponse::ShowItemInfos::EquipCharId);
}

void DismantleItemResponse::Describe(Members<DismantleItemResponse>& m)
{
    m.Json("result", &DismantleItemResponse::Result)
        .Json("showItemInfos", &DismantleItemResponse::List_ShowItemInfos)
        .Json("achievements", &DismantleItemResponse::Dic_Achievement)
        .Json("quests", &DismantleItemResponse::Dic_Quests);
}

void DismantleItemRequest::Describe(Members<DismantleItemRequest>& m)
{
    m.Json("itemIds", &DismantleItemRequest::List_ItemIds);
}

void SellItemResponse::Describe(Members<SellItemResponse>& m)
{
    m.Json("result", &SellItemResponse::Result)
        .Json("gold", &SellItemResponse::Gold)
        .Json("getGold", &SellItemResponse::GetGold);
}

void SellItemRequest::Describe(Members<SellItemRequest>& m)
{
    m.Json("itemIds", &SellItemRequest::List_ItemIds);
}

void ExpansionInventoryResponse::Describe(Members<ExpansionInventoryResponse>& m)
{
    m.Json("result", &ExpansionInventoryResponse::Result)
        .Json("paidGem", &ExpansionInventoryResponse::PaidGem)
        .Json("bonusGem", &ExpansionInventoryResponse::BonusGem)
        .Json("inventoryExpansionCount", &ExpansionInventoryResponse::ExpansionCount);
}

void RuneUpgradeOrMixResponse::Describe(Members<RuneUpgradeOrMixResponse>& m)
{
    m.Json("result", &RuneUpgradeOrMixResponse::Result)
        .Json("showItemInfos", &RuneUpgradeOrMixResponse::ResultItem)
        .Json("gold", &RuneUpgradeOrMixResponse::Gold)
        .Json("quests", &RuneUpgradeOrMixResponse::ModifiedQuests)
        .Json("achievements", &RuneUpgradeOrMixResponse::ModifiedAchievements);
}

void RuneMaterials::Describe(Members<RuneMaterials>& m)
{
    m.Json("itemIds", &RuneMaterials::Dic_Items);
}

namespace
{
using Slots = std::vector<uint64_t> BaseSoulData::*;

// Records which soul wears the item, with 0 for nobody. An id the player doesn't hold is ignored,
// which lets Wear pass on whatever a slot contained, and an item that already has this wearer
// isn't written again.
void SetWearer(UserData& user, uint64_t id, int soulId)
{
    if (const Shared<ItemData> item = user.GetItemData(id); item && item->EquippedSoulID != soulId)
        user.Items[id] = Merges::Changed(item, [soulId](ItemData& changed) { changed.EquippedSoulID = soulId; });
}

// Puts the item in the soul's slot, or empties the slot; `first` is the number of the first slot on the wire.
void Wear(const SlotChange& change, Slots slots, int first, bool on)
{
    UserData& user = *DataManager::UserData();
    const Shared<BaseSoulData> soul = ValueOr(user.AvailableSouls, change.SoulID);
    // Turns the wire's slot number into an index from 0. Runes count from 1, so their slot 1
    // becomes index 0 and a slot 0 becomes -1, which the next check refuses.
    const int slot = change.SlotIndex - first;
    // Returns before anything is changed, so an unknown soul or a slot outside the vector leaves
    // both items and soul untouched. ssize is signed, which keeps the comparison with an int slot
    // sound.
    if (!soul || slot < 0 || slot >= std::ssize((*soul).*slots))
        return;
    // Another item in the slot is about to be pushed out, so it loses its wearer first; otherwise
    // it would still count as worn by this soul. When the slot already holds this item, the call
    // below sets the wearer by itself.
    if (const uint64_t before = ((*soul).*slots)[slot]; before != change.ItemID)
        SetWearer(user, before, 0);
    SetWearer(user, change.ItemID, on ? soul->ProtoID : 0);
    const uint64_t worn = on ? change.ItemID : 0;
    // The slot is written last, after `before` was read from it. The soul was looked up by the
    // request's SoulID but is stored under its ProtoID, so the two have to be the same key.
    user.AvailableSouls[soul->ProtoID] =
        Merges::Changed(soul, [&](BaseSoulData& changed) { (changed.*slots)[slot] = worn; });
}
} // namespace

void EquipItemRequest::Apply() const
{
    Wear(*this, &BaseSoulData::Equipments, 0, true);
}

void UnEquipItemRequest::Apply() const
{
    Wear(*this, &BaseSoulData::Equipments, 0, false);
}

void EquipRuneRequest::Apply() const
{
    // Rune slots are numbered from 1 on the wire, whereas equipment and costume slots start at 0;
    // hence the different third argument.
    Wear(*this, &BaseSoulData::Runes, 1, true);
}

void UnEquipRuneRequest::Apply() const
{
    UserData& user = *DataManager::UserData();
    const Shared<ItemData> rune = user.GetItemData(ItemID);
    // The level that sets the price comes from the rune's own data. Proto stays null if the player
    // doesn't hold the item or it has no rune data, and then no gold is taken.
    const auto proto = rune ? rune->ProtoAs<ProtoData::RuneItemProto>() : nullptr;
    Wear(*this, &BaseSoulData::Runes, 1, false);
    // The price is passed as a negative amount, so a price of 500 adds -500 to the stored gold.
    if (proto)
        user.AddGoldCount(-PriceRules::RuneTakeOutGold(DataManager::GameSettings(), proto->Level));
}

void EquipCostumeRequest::Apply() const
{
    Wear(*this, &BaseSoulData::Costumes, 0, true);
}

void UnEquipCostumeRequest::Apply() const
{
    Wear(*this, &BaseSoulData::Costumes, 0, false);
}

void SlotChange::Describe(Members<SlotChange>& m)
{
    // One set of keys serves putting on and taking off alike. SlotIndex is sent exactly as the
    // caller set it, so for runes it must already count from 1.
    m.Json("charId", &SlotChange::SoulID).Json("slot", &SlotChange::SlotIndex).Json("itemId", &SlotChange::ItemID);
}
