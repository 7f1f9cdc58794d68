/*
 * Writes the answers of the shop calls into the player's data and binds their fields to JSON keys.
 * A purchase takes the longest path: ShopBuyResponse::Apply merges souls, pieces, items, products
 * and balances in turn, and gathers what was gained into the result it returns. Purchase limits
 * live in two places, the player's StoreProducts and the rows of the product tables, and
 * MirrorLimit copies them from the one to the other. Screens hear of changed products and due
 * mileage rewards through the one PurchaseEvents instance.
 */
#include "net/messages/StoreMessages.h"

#include "core/containers/CollectionExtensions.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Log.h"

using namespace NetworkMessages;

namespace
{
// An id without a row in the table is skipped, so callers can offer the same product to the store
// table and the package table without knowing which one lists it.
template <class Table>
void MirrorLimit(const Table& table, int productId, int limit)
{
    if (const auto row = table.Find(productId))
        row->CurrentLimitCount = limit;
}

// Each product sent replaces the player's whole record of it, and products not sent keep theirs.
void MergeProducts(const OrderedMap<int, StoreProductData>& products)
{
    for (const auto& [id, product] : products)
    {
        DataManager::UserData()->StoreProducts[id] = product;
        MirrorLimit(DataManager::Stores(), id, product.PurchaseLimitCount);
        MirrorLimit(DataManager::Packages(), id, product.PurchaseLimitCount);
    }
    // Raised once, after the loop, so that a listener finds all the new records in place. An empty
    // map raises it too.
    PurchaseEvents::Instance().ProductsChanged();
}

// Here only a count is sent, so the rest of the product's record is kept. The subscript adds a
// record where the player has none.
void MergeInstanceProduct(int id, int limit, ShopBuyResponse::ApplyResult& result)
{
    Log::Info(fmt::format("kv.Key ===> {}", id));
    DataManager::UserData()->StoreProducts[id].PurchaseLimitCount = limit;
    const auto row = DataManager::Stores().Find(id);
    // Only goods that are items with a usable prototype are reported. A row with Goods_Sub_Type
    // 500 and Goods_Count 3 adds one entry, 3 of prototype 500, and sets isUsable, which no later
    // product clears. An id without a store row ends here with just its count stored.
    if (row && row->Goods_Type == Enumerations::StoreGoodsType::ITEM &&
        DataManager::Items().Find(row->Goods_Sub_Type).As<ProtoData::UsableItemProto>())
    {
        result.Items.push_back(ItemRepresentation::Prototype(row->Goods_Sub_Type, row->Goods_Count));
        result.isUsable = true;
    }
}

// Two signs of "not sent" meet here: an empty optional, and 0 for the three balances at the end.
// Both leave the player's value as it was.
void MergeBalances(const ShopBuyResponse& answer)
{
    UserData& user = *DataManager::UserData();
    Merges::IfSent(user.FreeCardPickCount, answer.CardFreeCount);
    Merges::IfSent(user.FreeRunePickCount, answer.RuneFreeCount);
    // An amount not sent falls back to the player's own, so the setter runs either way, at worst
    // with an unchanged value.
    user.SetRaidPointCount(answer.FriendRaidPoint.value_or(user.CurrentFriendRaidPoint));
    user.SetFriendPointCount(answer.FriendPoint.value_or(user.FriendPoint));
    Merges::Gold(answer.Gold);
    Merges::Gems(answer.PaidGem, answer.BonusGem);
    user.SetMileageCount(answer.Mileage.value_or(user.Mileage));
    Merges::IfSent(user.clanPoint, answer.ClanPoint);
    if (answer.ArenaPoint > 0)
        user.SetArenaPointCount(answer.ArenaPoint);
    // Current alone decides whether the ticket was sent, but the whole record is then taken over.
    if (answer.ClanRaidTicket.Current > 0)
        user.ClanRaidTicket = answer.ClanRaidTicket;
    if (answer.BattlePoint.Current > 0)
        user.SetBattlePointCount(answer.BattlePoint);
}

// A total below 1 ends the merge before the event list is looked at, so rewards are announced only
// together with a new total.
void MergeMileage(const PaymentEvent& payment)
{
    if (payment.AccumulateMileage < 1)
        return;
    // Stored before the event below, so that its listeners read the new total.
    DataManager::UserData()->AccumulateMileage = payment.AccumulateMileage;
    if (payment.EventList.empty())
        return;
    PurchaseEvents::Instance().MileageRewardsDue(payment.EventList);
}
} // namespace

// The instance is built at the first call and lives until the program ends, so subscribers and
// senders share the same events.
PurchaseEvents& PurchaseEvents::Instance()
{
    static PurchaseEvents instance;
    return instance;
}

// The order shapes the result: card pieces come first in Items, then the items, then usable
// instance products. It also settles overlaps: if Stores gives product 7 a limit count of 2 and
// InstanceStoreInfos gives it 1, the player's record ends at 1.
ShopBuyResponse::ApplyResult ShopBuyResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    ApplyResult result;
    Merges::DailyLimits(GachaDailyDungeonInfo);
    Merges::GrantSouls(ReceivedSouls, result.list_NewSouls);
    Merges::GrantCardPieces(ModifiedCardPieces, result.Items);
    Merges::UpdateItems(Items, result.Items);
    // This item goes straight into the player's data and not into the result, so it is not
    // reported as a gain.
    if (UseItemInfo)
        user.UpdateItem(UseItemInfo->ID, UseItemInfo);
    // Absent and empty differ: without Stores no ProductsChanged is raised, while an empty map
    // still raises it.
    if (Stores)
        MergeProducts(*Stores);
    for (const auto& [id, product] : InstanceStoreInfos)
        MergeInstanceProduct(id, product.LimitCount, result);
    GenericDictionaryExtensions::ApplyModifications(user.PaymentInfo, PaymentInfo);
    MergeBalances(*this);
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    MergeMileage(PaymentEventData);
    return result;
}

// Reads the answer alone, so it works before or after Apply. Null items are passed over, the order
// is kept, and two runes of one prototype give its id twice.
std::vector<int> ShopBuyResponse::ShowRunes() const
{
    std::vector<int> runes;
    for (const Shared<ItemData>& item : Items)
    {
        if (item && item->ProtoIs<ProtoData::RuneItemProto>())
            runes.push_back(item->ProtoID);
    }
    return runes;
}

void ShopInstanceListResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    Merges::Gems(PaidGem, BonusGem);
    Merges::IfSent(user.StoreResetCount, StoreResetCount);
    for (const auto& [id, product] : StoreInfos)
    {
        if (StoreProductData* stored = FindValue(user.StoreProducts, id))
            stored->InitDateTime = product.InitDateTime;
        // The subscript adds a record for a product the player does not hold yet.
        user.StoreProducts[id].PurchaseLimitCount = product.LimitCount;
        MirrorLimit(DataManager::Stores(), id, product.LimitCount);
        MirrorLimit(DataManager::Packages(), id, product.LimitCount);
    }
}

// Merges StoreLimitInfos only; StoreInfos stays in the answer for whoever wants to read it. Unlike
// a purchase, this touches no package row and raises no event.
void GetEventStoreInfoResponse::Apply() const
{
    for (const auto& [id, product] : StoreLimitInfos)
    {
        DataManager::UserData()->StoreProducts[id] = product;
        Log::Info(fmt::format("kv.Key ===> {}", id));
        MirrorLimit(DataManager::Stores(), id, product.PurchaseLimitCount);
    }
}

void ShopBuyResponse::InstanceStoreInfo::Describe(Members<InstanceStoreInfo>& m)
{
    m.Json("limit_count", &ShopBuyResponse::InstanceStoreInfo::LimitCount);
}

// The strings are the names used in the JSON and follow no single style, so a field can be renamed
// freely while its key must stay as it is.
void ShopBuyResponse::Describe(Members<ShopBuyResponse>& m)
{
    m.Json("gold", &ShopBuyResponse::Gold)
        .Json("paidGem", &ShopBuyResponse::PaidGem)
        .Json("bonusGem", &ShopBuyResponse::BonusGem)
        .Json("mileage", &ShopBuyResponse::Mileage)
        .Json("rune_free_count", &ShopBuyResponse::RuneFreeCount)
        .Json("card_free_count", &ShopBuyResponse::CardFreeCount)
        .Json("friendRaidPoint", &ShopBuyResponse::FriendRaidPoint)
        .Json("friendPoint", &ShopBuyResponse::FriendPoint)
        .Json("clanPoint", &ShopBuyResponse::ClanPoint)
        .Json("battlePoint", &ShopBuyResponse::BattlePoint)
        .Json("arenaPoint", &ShopBuyResponse::ArenaPoint)
        .Json("clanRaidTicket", &ShopBuyResponse::ClanRaidTicket)
        .Json("items", &ShopBuyResponse::Items)
        .Json("cardPieces", &ShopBuyResponse::ModifiedCardPieces)
        .Json("getCharacterInfo", &ShopBuyResponse::ReceivedSouls)
        .Json("quests", &ShopBuyResponse::ModifiedQuests)
        .Json("achievements", &ShopBuyResponse::ModifiedAchievements)
        .Json("stores", &ShopBuyResponse::Stores)
        .Json("instanceStores", &ShopBuyResponse::InstanceStoreInfos)
        .Json("payInfo", &ShopBuyResponse::PaymentInfo)
        .Json("useItemInfo", &ShopBuyResponse::UseItemInfo)
        .Json("timeLimit", &ShopBuyResponse::GachaDailyDungeonInfo)
        .Json("paymentEvent", &ShopBuyResponse::PaymentEventData);
}

void ShopBuyRequest::Describe(Members<ShopBuyRequest>& m)
{
    m.Json("itemId", &ShopBuyRequest::ItemID).Json("platformId", &ShopBuyRequest::PlatformID);
    m.Json("receipt", &ShopBuyRequest::Receipt);
}

// Not the type of the same name inside ShopBuyResponse: this one also reads a start time.
void ShopInstanceListResponse::InstanceStoreInfo::Describe(Members<InstanceStoreInfo>& m)
{
    m.Json("init_time", &ShopInstanceListResponse::InstanceStoreInfo::InitDateTime)
        .Json("limit_count", &ShopInstanceListResponse::InstanceStoreInfo::LimitCount);
}

void ShopInstanceListResponse::Describe(Members<ShopInstanceListResponse>& m)
{
    m.Json("instanceStores", &ShopInstanceListResponse::StoreInfos)
        .Json("paidGem", &ShopInstanceListResponse::PaidGem)
        .Json("bonusGem", &ShopInstanceListResponse::BonusGem)
        .Json("instanceStoreResetCount", &ShopInstanceListResponse::StoreResetCount);
}

void ShopInstanceListRequest::Describe(Members<ShopInstanceListRequest>& m)
{
    m.Json("mode", &ShopInstanceListRequest::Mode);
}

void ShopAdBuyResponse::ItemsInfo::Describe(Members<ItemsInfo>& m)
{
    m.Json("id", &ShopAdBuyResponse::ItemsInfo::ID)
        .Json("proto_id", &ShopAdBuyResponse::ItemsInfo::ProtoID)
        .Json("count", &ShopAdBuyResponse::ItemsInfo::Count)
        .Json("getCount", &ShopAdBuyResponse::ItemsInfo::GetCount);
}

void ShopAdBuyResponse::AdBuyInfo::Describe(Members<AdBuyInfo>& m)
{
    m.Json("itemId", &ShopAdBuyResponse::AdBuyInfo::ItemID)
        .Json("amount", &ShopAdBuyResponse::AdBuyInfo::ItemCount)
        .Json("items", &ShopAdBuyResponse::AdBuyInfo::Items)
        .Json("remainTime", &ShopAdBuyResponse::AdBuyInfo::remainTime);
}

// The whole answer sits one level down, under a single key.
void ShopAdBuyResponse::Describe(Members<ShopAdBuyResponse>& m)
{
    m.Json("result", &ShopAdBuyResponse::ResultInfo);
}

void ShopAdBuyRequest::Describe(Members<ShopAdBuyRequest>& m)
{
    m.Json("id", &ShopAdBuyRequest::Number);
}

void GetEventStoreInfoResponse::Describe(Members<GetEventStoreInfoResponse>& m)
{
    m.Json("eventStoreInfos", &GetEventStoreInfoResponse::StoreInfos)
        .Json("stores", &GetEventStoreInfoResponse::StoreLimitInfos);
}

// WishUpdateRequest derives from this type and declares no Describe of its own, so a key changed
// here concerns the list sent as well as the list read.
void WishListResponse::Describe(Members<WishListResponse>& m)
{
    m.Json("knight", &WishListResponse::KnightProtoId)
        .Json("assassin", &WishListResponse::AssassinProtoId)
        .Json("archer", &WishListResponse::ArcherProtoId)
        .Json("wizard", &WishListResponse::WizardProtoId)
        .Json("shaman", &WishListResponse::ShamanProtoId)
        .Json("priest", &WishListResponse::PriestProtoId);
}
