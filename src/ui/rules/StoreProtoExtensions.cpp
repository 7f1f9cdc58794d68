/*
 * Works out whether the player can pay for a store row, how often it may still be bought and what
 * it yields. The row supplies the fixed terms, and the player's data supplies the balances and the
 * purchase records, looked up by the row's ID. HasEnoughMoney joins GetMyMoney and GetPriceInt;
 * nothing here changes the player's data.
 */
#include "ui/rules/StoreProtoExtensions.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Strings.h"
#include "net/NetworkManager.h"

using namespace Enumerations;
using ProtoData::StoreBaseProto;
using ProtoData::StoreProto;

namespace StoreProtoExtensions
{
namespace
{
constexpr int kTenSoulSummonId = 4;

const StoreProductData* RecordOf(const StoreBaseProto& row)
{
    const auto& products = DataManager::UserData()->StoreProducts;
    // The pointer leads into the player's own map, so use it at once and do not keep it. Null
    // means that there is no record for this row.
    return products.contains(row.ID) ? &products.at(row.ID) : nullptr;
}

bool IsSameThing(const ItemRepresentation& a, const ItemRepresentation& b)
{
    // For card pieces the IsProto flag is ignored; for other items it has to match as well.
    return a.ID == b.ID && a.IsCardPiece == b.IsCardPiece && (a.IsCardPiece || a.IsProto == b.IsProto);
}
} // namespace

int GetMyMoney(const StoreProto& row, int)
{
    const UserData& player = *DataManager::UserData();
    switch (row.Payment_Type)
    {
    case StorePaymentType::Gold: return player.Gold;
    case StorePaymentType::Gem: return player.CashGem + player.BonusGem;
    case StorePaymentType::ArenaPoint: return player.ArenaPoint;
    case StorePaymentType::Mileage: return player.Mileage;
    case StorePaymentType::FriendRaidPoint: return player.CurrentFriendRaidPoint;
    case StorePaymentType::FriendPoint: return player.FriendPoint;
    case StorePaymentType::ClanPoint: return player.clanPoint;
    default: return 0;
    }
}

int GetPriceInt(const StoreProto& row, int quantity)
{
    // The product is taken in 64 bits and then capped: 3,000 at 1,000,000 each would be
    // 3,000,000,000 and comes back as 2,147,483,647. Without the cap the cast could give a
    // negative price that anyone can afford.
    const int64_t total = int64_t{quantity} * Strings::Parse<int>(row.Goods_Price);
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

bool HasEnoughMoney(const StoreProto& row, int quantity)
{
    // Free rows are settled first, so their price text is never parsed and cannot throw.
    return row.Payment_Type == StorePaymentType::Free || GetMyMoney(row, quantity) >= GetPriceInt(row, quantity);
}

bool IsPurchaseLimitProduct(const StoreBaseProto& row)
{
    return row.Purchase_Type != StorePurchaseType::None || row.Display_Area_Type == StoreDisplayAreaType::INSTANCE;
}

int GetCurrentPurchaseLimitCount(const StoreBaseProto& row)
{
    const StoreProductData* record = RecordOf(row);
    return record ? record->PurchaseLimitCount : row.TotalLimitCount;
}

int GetMaxPurchaseLimitCount(const StoreBaseProto& row)
{
    return row.TotalLimitCount;
}

double GetRemainTimeSec(const StoreBaseProto& row)
{
    const StoreProductData* record = RecordOf(row);
    // `Date` drops the time of day. On Monday at 15:00 the count starts from Tuesday 00:00, so a
    // reset on Thursday 00:00 gives 172,800 seconds. A reset before that midnight gives a negative
    // number.
    return record ? (record->InitDateTime - NetworkManager::Now().Date().AddDays(1)).TotalSeconds() : 0;
}

bool HasEnoughCard(const StoreProto& row)
{
    const auto isCardPack = [](const auto& entry) {
        const ItemData& item = *entry.second;
        const auto usable = item.ProtoAs<ProtoData::UsableItemProto>();
        // An entry may remain with a count of 0, so being in the map is not enough.
        return item.Count > 0 && usable && usable->eSubType == UsableItemType::PREMIUMCARDPACK;
    };
    return row.ID == kTenSoulSummonId && std::ranges::any_of(DataManager::UserData()->Items, isCardPack);
}

std::string GetRealQuantityText(const StoreProto& row, int quantity)
{
    // The count is what the player receives, not the number of purchases: 3 purchases of 10 show
    // "x30".
    const int count = quantity * row.Goods_Count;
    return row.Goods_Type == StoreGoodsType::ITEM && count > 1 ? Format("x{0}", count) : "";
}

std::vector<ItemRepresentation> MergeItems(const std::vector<ItemRepresentation>& items)
{
    std::vector<ItemRepresentation> merged;
    for (const ItemRepresentation& item : items)
    {
        // Each item is compared with the entries merged so far. Pieces of 7 ×2, item 8 ×1 and
        // pieces of 7 ×3 become 7 ×5 and 8 ×1; fields other than the count come from the first
        // appearance.
        const auto first = std::ranges::find_if(merged, std::bind_front(IsSameThing, item));
        if (first == merged.end())
            merged.push_back(item);
        else
            first->Count += item.Count;
    }
    return merged;
}
} // namespace StoreProtoExtensions
