#include "core/data/GameTables.h"
#include "core/data/PriceRules.h"
#include "devserver/Calendar.h"
#include "devserver/Route.h"
#include "devserver/Signatures.h"
#include "devserver/account/Mailbox.h"
#include "devserver/account/StageRewards.h"
#include "devserver/routes/ClanRoutes.h"
#include "devserver/routes/RaidRoutes.h"
#include "devserver/routes/StoreGoods.h"
#include "devserver/routes/SummonRoutes.h"
#include "engine/runtime/Strings.h"

#include <cmath>

namespace DevServer
{
namespace
{
using Enumerations::RewardType;
using Enumerations::StoreDisplayAreaType;
using Enumerations::StoreGoodsType;
using Enumerations::StorePaymentType;
using Enumerations::StorePurchaseType;
using ProtoData::PackageProto;
using ProtoData::StoreBaseProto;
using ProtoData::StoreProto;

constexpr int kMagicPowder = 219017;
// The goods that the wandering trader offers each day.
constexpr size_t kInstanceGoods = 4;
// Mileage for each whole unit of real money spent.
constexpr int kMileagePerCash = 10;
constexpr int kTitlePackageMail = 1160000;
constexpr int kTitleMileageMail = 1160001;
constexpr int kTitleSubscriptionMail = 1160093;
// A subscription pays its first item at once and its second on each of this many days, the day of purchase first.
constexpr int kSubscriptionDays = 30;
// The festival's goods are offered for this long after the account is made.
const TimeSpan kEventStoreSeason = TimeSpan::FromDays(60);

// One entry of the event store: goods of the store table, offered under the festival's own rules. A relay entry opens
// once the entry before it is used up.
struct EventGoods
{
    int StoreId = 0;
    int TapNo = 0;
    int NextOpenId = 0;
    const char* Category = "";
    const char* ShowMode = "NORMAL";
    const char* LimitType = "ONE";
};

const EventGoods kEventGoods[] = {
    {.StoreId = 170, .TapNo = 1, .NextOpenId = 171},
    {.StoreId = 171, .TapNo = 1, .NextOpenId = 172},
    {.StoreId = 172, .TapNo = 1},
    {.StoreId = 173, .TapNo = 2, .Category = "lanterns", .LimitType = "DAILY"},
    {.StoreId = 174, .TapNo = 2, .Category = "lanterns", .LimitType = "DAILY"},
    {.StoreId = 175, .TapNo = 3, .LimitType = "WEEKLY"},
};

const EventGoods* FindEventGoods(int storeId)
{
    const auto found = std::ranges::find(kEventGoods, storeId, &EventGoods::StoreId);
    return found != std::end(kEventGoods) ? &*found : nullptr;
}

struct Purchases
{
    static constexpr const char* kName = "purchases";
    // Of the goods with a limit, what was bought since the limit last reset.
    std::map<int, int> Bought;
    // Of each package, every purchase ever, for the first-purchase bonus.
    std::map<int, int> Paid;
    std::vector<int> InstanceGoods;
    int InstanceResets = 0;
    int AccumulatedMileage = 0;
    // The store's orders whose receipts have been credited: each is credited once. One is kept for each payment made
    // with money.
    std::set<std::string> CreditedOrders;
};
STORED(Purchases, Bought, Paid, InstanceGoods, InstanceResets, AccumulatedMileage, CreditedOrders)

// Of each subscription bought, the first day on which it pays nothing more.
struct Subscriptions
{
    static constexpr const char* kName = "subscriptions";
    std::map<int, DateTime> PaidUntil;
};
STORED(Subscriptions, PaidUntil)

// Of each group of advertisement rewards, the views counted today and when the next may be.
struct AdView
{
    int Count = 0;
    DateTime RetryAt;
};
STORED(AdView, Count, RetryAt)

struct AdViews
{
    static constexpr const char* kName = "adViews";
    std::map<uint64_t, AdView> Groups;
};
STORED(AdViews, Groups)

bool HasLimit(const StoreBaseProto& row)
{
    return PriceRules::HasPurchaseLimit(row);
}

// A pass is held from its purchase to the first day on which it pays nothing more. It sells again from its last day
// on, as the store shows it, and bought then runs on from where it would have ended: its limit follows its own period,
// not the calendar's.
bool IsPass(const StoreBaseProto& row)
{
    return row.Display_Area_Type == StoreDisplayAreaType::SUBSCRIPTION;
}

const DateTime* PassEnd(Account& player, const StoreBaseProto& row)
{
    return FindValue(player.State<Subscriptions>().PaidUntil, row.ID);
}

int PurchasesLeft(Call& call, const StoreBaseProto& row)
{
    if (HasLimit(row) && IsPass(row))
    {
        const DateTime* end = PassEnd(call.Player(), row);
        return !end || *end <= Calendar::NextDay(call.Now) ? row.TotalLimitCount : 0;
    }
    return PriceRules::PurchasesLeft(row, ValueOr(call.Player().State<Purchases>().Bought, row.ID));
}

DateTime LimitResetsAt(Account& player, const StoreBaseProto& row)
{
    if (const DateTime* end = IsPass(row) ? PassEnd(player, row) : nullptr)
        return *end;
    return Wire::PurchasesResetAt(player, row.Purchase_Type);
}

JsonObject ProductOf(Call& call, const StoreBaseProto& row)
{
    return Wire::Product(call.Player(), PurchasesLeft(call, row), LimitResetsAt(call.Player(), row));
}

void DrawInstanceGoods(Call& call)
{
    std::vector<int> offered;
    for (const auto& [id, row] : call.Tables.Stores)
    {
        if (row->Display_Area_Type == StoreDisplayAreaType::INSTANCE && !row->IsLock())
            offered.push_back(id);
    }
    Purchases& purchases = call.Player().State<Purchases>();
    for (const int id : purchases.InstanceGoods)
        purchases.Bought.erase(id);
    purchases.InstanceGoods.clear();
    while (!offered.empty() && purchases.InstanceGoods.size() < kInstanceGoods)
    {
        const auto chosen = offered.begin() + call.Random.Between(0, static_cast<int>(offered.size()) - 1);
        purchases.InstanceGoods.push_back(*chosen);
        offered.erase(chosen);
    }
}

JsonObject InstanceProducts(Call& call)
{
    JsonObject products;
    for (const int id : call.Player().State<Purchases>().InstanceGoods)
    {
        const auto row = call.Tables.Stores.Find(id);
        products[ToText(id)] = {{"init_time", Wire::Date(call.Player().NextDayAt)},
                                {"limit_count", row ? PurchasesLeft(call, *row) : 0}};
    }
    return products;
}

void Charge(Call& call, const StoreBaseProto& row)
{
    Account& player = call.Player();
    const auto price = [&] {
        const std::optional<int> parsed = Strings::TryParse<int>(row.Goods_Price);
        Require(parsed && *parsed >= 0, "InvalidStoreItem");
        return *parsed;
    };
    switch (row.Payment_Type)
    {
    case StorePaymentType::Gold: player.Spend(Currency::Gold, price()); break;
    case StorePaymentType::Gem: player.Spend(Currency::Gem, price()); break;
    case StorePaymentType::ArenaPoint: player.Spend(Currency::ArenaPoint, price()); break;
    case StorePaymentType::Mileage: player.Spend(Currency::Mileage, price()); break;
    case StorePaymentType::FriendRaidPoint: player.Spend(Currency::FriendRaidPoint, price()); break;
    case StorePaymentType::FriendPoint: player.Spend(Currency::FriendPoint, price()); break;
    case StorePaymentType::MagicPower: player.SpendItem(kMagicPowder, price()); break;
    // The client has shown the advertisement; the purchase limit bounds how often.
    case StorePaymentType::Free:
    case StorePaymentType::AdReward: break;
    default: throw Refusal("InvalidStoreItem");
    }
}

JsonObject GrantGoods(Call& call, const StoreProto& row)
{
    Account& player = call.Player();
    Require(row.Goods_Count > 0, "InvalidStoreItem");
    switch (row.Goods_Type)
    {
    case StoreGoodsType::GOLD: player.Grant(Currency::Gold, row.Goods_Count); break;
    case StoreGoodsType::MILEAGE: player.Grant(Currency::Mileage, row.Goods_Count); break;
    case StoreGoodsType::ITEM:
        Require(call.Tables.Items.Find(row.Goods_Sub_Type) != nullptr, "InvalidStoreItem");
        return GrantSoulOrItem(player, row);
    case StoreGoodsType::SOUL:
        Require(call.Tables.Souls.Find(row.Goods_Sub_Type) != nullptr, "InvalidStoreItem");
        return GrantSoulOrItem(player, row);
    default: throw Refusal("InvalidStoreItem");
    }
    return {};
}

void CountPurchase(Call& call, const StoreBaseProto& row)
{
    Require(PurchasesLeft(call, row) > 0, "LowShopLimitCount");
    if (HasLimit(row) && !IsPass(row))
        ++call.Player().State<Purchases>().Bought[row.ID];
}

JsonObject BuyGoods(Call& call, const StoreProto& row)
{
    Require(row.Payment_Type != StorePaymentType::Cash, "InvalidStoreItem");
    Require(row.Payment_Type != StorePaymentType::AdReward || HasLimit(row), "InvalidStoreItem");
    if (row.Display_Area_Type == StoreDisplayAreaType::INSTANCE)
        Require(std::ranges::count(call.Player().State<Purchases>().InstanceGoods, row.ID) > 0, "InvalidStoreItem");
    CountPurchase(call, row);
    Charge(call, row);
    JsonObject newSouls = GrantGoods(call, row);
    JsonObject answer{{"items", Wire::ChangedItems(call.Player())},
                      {"cardPieces", Wire::ChangedPieces(call.Player())},
                      {"getCharacterInfo", std::move(newSouls)}};
    if (HasLimit(row))
        answer["stores"] = JsonObject{{ToText(row.ID), ProductOf(call, row)}};
    if (row.Display_Area_Type == StoreDisplayAreaType::INSTANCE)
        answer["instanceStores"] = JsonObject{{ToText(row.ID), {{"limit_count", PurchasesLeft(call, row)}}}};
    return answer;
}

// Mileage follows the money spent and adds to the balance as much as to the total; each step that the total passes
// is handed to the callback.
template <class OnStep>
int AddMileage(Account& player, const GameTables& tables, int mileage, OnStep onStep)
{
    Purchases& purchases = player.State<Purchases>();
    const int before = purchases.AccumulatedMileage;
    purchases.AccumulatedMileage += mileage;
    player.Grant(Currency::Mileage, mileage);
    for (const auto& [id, step] : tables.MileageProtos)
    {
        if (step->Score > before && step->Score <= purchases.AccumulatedMileage)
            onStep(id, *step);
    }
    return purchases.AccumulatedMileage;
}

// Each step reached sends its rewards by mail.
JsonObject EarnMileage(Call& call, int mileage)
{
    JsonArray reached;
    const int total = AddMileage(call.Player(), call.Tables, mileage, [&](uint64_t id, const auto& step) {
        reached.push_back(static_cast<int64_t>(id));
        for (const auto& reward : step.MileageRewardArr)
        {
            if (reward.id != 0 && reward.Value > 0)
                call.Player().State<Mailbox>().Deliver({.Title = kTitleMileageMail,
                                                        .ItemId = static_cast<int>(reward.id),
                                                        .Count = reward.Value,
                                                        .SentAt = call.Now});
        }
    });
    return {{"recvMileage", mileage}, {"accumulateMileage", total}, {"eventList", std::move(reached)}};
}

int MileageOf(const StoreBaseProto& row)
{
    const std::optional<double> price = Strings::TryParse<double>(row.Goods_Price);
    Require(price && *price >= 0, "InvalidStoreItem");
    return static_cast<int>(std::lround(*price * kMileagePerCash));
}

// The first purchase of gems brings as many again, as bonus gems.
bool DoublesGems(const PackageProto& package, int paid)
{
    return paid == 1 && package.purchaseType2 != PackageProto::PurchaseType2::NoneFirstPurchaseEvent;
}

bool IsGem(RewardType type)
{
    return type == RewardType::PAID_GEM || type == RewardType::BONUS_GEM || type == RewardType::GEM;
}

// A day's share of each running subscription, by mail.
void PaySubscriptions(Call& call, NewDay)
{
    Account& player = call.Player();
    std::map<int, DateTime>& running = player.State<Subscriptions>().PaidUntil;
    for (auto entry = running.begin(); entry != running.end();)
    {
        const auto package = call.Tables.Packages.Find(entry->first);
        if (!package || call.Now >= entry->second || package->ItemList().size() < 2)
        {
            entry = running.erase(entry);
            continue;
        }
        const ProtoData::PackageItemInfo daily = package->ItemList()[1];
        player.State<Mailbox>().Deliver(
            {.Title = kTitleSubscriptionMail, .ItemId = daily.ProtoID, .Count = daily.Count, .SentAt = call.Now});
        ++entry;
    }
}

// Bought again while it runs, a subscription runs on from where it would have ended. Its first day's share comes at
// once, unless the day has not been started yet: its start pays every running subscription, this one included.
void StartSubscription(Call& call, const PackageProto& package)
{
    std::map<int, DateTime>& running = call.Player().State<Subscriptions>().PaidUntil;
    const DateTime today = Calendar::NextDay(call.Now) - TimeSpan::FromDays(1);
    const auto current = running.find(package.ID);
    const DateTime from = current != running.end() && current->second > today ? current->second : today;
    running[package.ID] = from + TimeSpan::FromDays(kSubscriptionDays);
    if (from == today && call.Now < call.Player().NextDayAt)
    {
        const ProtoData::PackageItemInfo daily = package.ItemList()[1];
        call.Player().State<Mailbox>().Deliver(
            {.Title = kTitleSubscriptionMail, .ItemId = daily.ProtoID, .Count = daily.Count, .SentAt = call.Now});
    }
}

// A payment is believed only with the store's receipt for this product and this account, and only once.
void CreditReceipt(Call& call, const PackageProto& package)
{
    Require(!call.Body["platformId"].Text().empty(), "InvalidStoreItem");
    const std::optional<std::string> order =
        Signatures::OrderOf(call.Body["receipt"] ? call.Body["receipt"].Text() : "", package.ID, call.Player().Id);
    Require(order.has_value(), "PermissionDenied");
    Require(call.Player().State<Purchases>().CreditedOrders.insert(*order).second, "PermissionDenied");
}

// Paid through the platform's store, whose name and receipt the purchase carries. Gems and card pieces come at once,
// with a soul that the pieces complete, the rest by mail.
JsonObject BuyPackage(Call& call, const PackageProto& package)
{
    Require(package.Payment_Type == StorePaymentType::Cash || package.Payment_Type == StorePaymentType::Free,
            "InvalidStoreItem");
    if (package.Payment_Type == StorePaymentType::Cash)
        CreditReceipt(call, package);
    CountPurchase(call, package);
    Account& player = call.Player();
    Purchases& purchases = player.State<Purchases>();
    const int paid = ++purchases.Paid[package.ID];
    const bool doubled = DoublesGems(package, paid);
    std::vector<ProtoData::PackageItemInfo> items = package.ItemList();
    if (package.Display_Area_Type == StoreDisplayAreaType::SUBSCRIPTION && items.size() > 1)
    {
        items.resize(1);
        StartSubscription(call, package);
    }
    for (const ProtoData::PackageItemInfo& item : items)
    {
        if (IsGem(item.Type))
        {
            player.Grant(item.Type, item.ProtoID, item.Count);
            if (doubled)
                player.Grant(Currency::Gem, item.Count);
        }
        else if (item.Type == RewardType::CARD_PIECE)
            player.GrantPieces(item.ProtoID, item.Count);
        else
            player.State<Mailbox>().Deliver(
                {.Title = kTitlePackageMail, .ItemId = item.ProtoID, .Count = item.Count, .SentAt = call.Now});
    }
    // Pieces that reach what a soul not owned takes bring it, before the pieces are counted.
    JsonObject souls = StageRewards::CompletedSouls(player);
    JsonObject answer{{"items", JsonArray()},
                      {"cardPieces", Wire::ChangedPieces(player)},
                      {"getCharacterInfo", std::move(souls)},
                      {"payInfo", JsonObject{{ToText(package.ID), paid}}}};
    if (HasLimit(package))
        answer["stores"] = JsonObject{{ToText(package.ID), ProductOf(call, package)}};
    if (package.Payment_Type == StorePaymentType::Cash)
        answer["paymentEvent"] = EarnMileage(call, MileageOf(package));
    return answer;
}

// Festival goods sell while the festival runs, and a relay entry only once the one before it is used up.
void CheckEventGoods(Call& call, const StoreProto& row)
{
    const Account& player = call.Player();
    Require(call.Now >= player.CreatedAt && call.Now < player.CreatedAt + kEventStoreSeason, "AlreadyEventEnd");
    const auto previous = std::ranges::find(kEventGoods, row.ID, &EventGoods::NextOpenId);
    if (previous == std::end(kEventGoods))
        return;
    const auto opener = call.Tables.Stores.Find(previous->StoreId);
    Require(opener && PurchasesLeft(call, *opener) == 0, "InvalidStoreItem");
}

JsonObject EventStoreInfo(Call& call)
{
    const Account& player = call.Player();
    JsonObject infos;
    JsonObject products;
    for (const EventGoods& goods : kEventGoods)
    {
        const auto row = call.Tables.Stores.Find(goods.StoreId);
        if (!row || row->IsLock())
            continue;
        const std::string id = ToText(goods.StoreId);
        infos[id] = {{"store_id", goods.StoreId},
                     {"package_name", ""},
                     {"name_id", row->NameID},
                     {"inapp_id", ""},
                     {"img_name", row->Icon_Name},
                     {"limit_count", PurchasesLeft(call, *row)},
                     {"tap_no", goods.TapNo},
                     {"show_mode", goods.ShowMode},
                     {"allow_start", Wire::Date(player.CreatedAt)},
                     {"allow_end", Wire::Date(player.CreatedAt + kEventStoreSeason)},
                     {"items", JsonArray{JsonObject{{"item_type", "ITEM"},
                                                    {"item_proto", row->Goods_Sub_Type},
                                                    {"item_count", row->Goods_Count}}}},
                     {"next_open_id", goods.NextOpenId},
                     {"purchase_type", goods.LimitType},
                     {"package_type", static_cast<int>(Enumerations::PlatformVisiblity::BOTH)},
                     {"category", goods.Category}};
        products[id] = ProductOf(call, *row);
    }
    return {{"eventStoreInfos", std::move(infos)}, {"stores", std::move(products)}};
}

// Every kind of store sells through this one path; each answer carries every balance and free count.
JsonObject Buy(Call& call)
{
    const int id = call.Body["itemId"].Int();
    if (const auto package = call.Tables.Packages.Find(id))
    {
        Require(!package->IsLock(), "InvalidStoreItem");
        return PurchaseBalances(call, BuyPackage(call, *package));
    }
    const auto row = call.Tables.Stores.Find(id);
    Require(row && !row->IsLock(), "InvalidStoreItem");
    if (FindEventGoods(id))
        CheckEventGoods(call, *row);
    if (IsSummon(*row))
        return BuySummon(call, *row);
    if (row->Payment_Type == StorePaymentType::ClanPoint)
        return PurchaseBalances(call, BuyClanGoods(call, *row));
    if (row->Payment_Type == StorePaymentType::FriendRaidPoint)
        return PurchaseBalances(call, FriendRaids::BuyGoods(call, *row));
    return PurchaseBalances(call, BuyGoods(call, *row));
}

// "RESET" draws new goods for the next cost in the list, until the list runs out.
JsonObject InstanceList(Call& call)
{
    const std::string mode = call.Body["mode"].Text();
    Require(mode.empty() || mode == "RESET", "InvalidParameter");
    Purchases& purchases = call.Player().State<Purchases>();
    if (mode == "RESET")
    {
        const std::vector<int>& costs = call.Tables.GameSettings.InstanceStoreResetCost;
        Require(purchases.InstanceResets < static_cast<int>(costs.size()), "LowShopLimitCount");
        call.Player().Spend(Currency::Gem, costs[static_cast<size_t>(purchases.InstanceResets)]);
        ++purchases.InstanceResets;
        DrawInstanceGoods(call);
    }
    else if (purchases.InstanceGoods.empty())
        DrawInstanceGoods(call);
    return Wire::WithMoney(call.Player(), {{"instanceStores", InstanceProducts(call)},
                                           {"instanceStoreResetCount", purchases.InstanceResets}});
}

void ResetLimits(Call& call, NewDay day)
{
    Purchases& purchases = call.Player().State<Purchases>();
    std::erase_if(purchases.Bought, [&](const auto& entry) {
        const auto store = call.Tables.Stores.Find(entry.first);
        const auto package = call.Tables.Packages.Find(entry.first);
        const StorePurchaseType type = store     ? store->Purchase_Type
                                       : package ? package->Purchase_Type
                                                 : StorePurchaseType::Daily;
        return Renews(type, day);
    });
    purchases.InstanceResets = 0;
    DrawInstanceGoods(call);
}

} // namespace

void RecordPastPurchase(Account& player, const GameTables& tables, const PackageProto& package)
{
    const bool doubled = DoublesGems(package, ++player.State<Purchases>().Paid[package.ID]);
    for (const ProtoData::PackageItemInfo& item : package.ItemList())
    {
        player.Grant(item.Type, item.ProtoID, item.Count);
        if (doubled && IsGem(item.Type))
            player.Grant(Currency::Gem, item.Count);
    }
    AddMileage(player, tables, MileageOf(package), [&](uint64_t, const auto& step) {
        for (const auto& reward : step.MileageRewardArr)
        {
            if (reward.id != 0 && reward.Value > 0)
                player.GrantItem(static_cast<int>(reward.id), reward.Value);
        }
    });
}

bool ReportsPurchase(Account& player, const StoreBaseProto& row)
{
    if (IsPass(row))
        return PassEnd(player, row) != nullptr;
    const Purchases& purchases = player.State<Purchases>();
    const bool offered = purchases.Bought.contains(row.ID) || std::ranges::count(purchases.InstanceGoods, row.ID) > 0;
    return offered && HasLimit(row) && row.Payment_Type != StorePaymentType::ClanPoint;
}

namespace
{
// The records of the goods and packages bought under a limit, the trader's resets, the mileage and the packages paid
// for.
void ReportPurchases(Call& call, JsonObject& state)
{
    JsonObject& stores = StoresOf(state);
    const Purchases& purchases = call.Player().State<Purchases>();
    // Without a record the client takes the whole limit as left.
    const auto report = [&](const StoreBaseProto& row) {
        if (ReportsPurchase(call.Player(), row))
            stores[ToText(row.ID)] = ProductOf(call, row);
    };
    for (const auto& [id, row] : call.Tables.Stores)
        report(*row);
    for (const auto& [id, row] : call.Tables.Packages)
        report(*row);
    state["instanceStoreResetCount"] = purchases.InstanceResets;
    state["accumulateMileage"] = purchases.AccumulatedMileage;
    JsonObject paid;
    for (const auto& [id, count] : purchases.Paid)
        paid[ToText(id)] = count;
    state["payInfo"] = std::move(paid);
}

// Grants one reward of the group, drawn by the rates of its rows, once its rest has passed and while views are left.
JsonObject AdBuy(Call& call)
{
    const uint64_t groupId = call.Body["id"].Id();
    const auto group = call.Tables.AdsRewardGroupProtos.Find(groupId);
    Require(group && group->DisplayLock == "UNLOCK", "InvalidStoreItem");
    AdView& view = call.Player().State<AdViews>().Groups[groupId];
    Require(view.RetryAt <= call.Now, "InvalidInitTime");
    Require(view.Count < Strings::TryParse<int>(group->LimitCount).value_or(0), "LowShopLimitCount");
    std::vector<Shared<ProtoData::AdsRewardProto>> rows;
    std::vector<double> rates;
    for (const auto& [id, row] : call.Tables.AdsRewardProtos)
    {
        if (row->RewardGroup == group->RewardGroup && row->Rate > 0 && row->count > 0)
        {
            rows.push_back(row);
            rates.push_back(row->Rate);
        }
    }
    Require(!rows.empty(), "InvalidStoreItem");
    const ProtoData::AdsRewardProto& reward = *rows[call.Random.Weighted(rates)];
    Account& player = call.Player();
    const int itemId = static_cast<int>(reward.ItemID);
    player.GrantItem(itemId, reward.count);
    ++view.Count;
    view.RetryAt = call.Now + TimeSpan::FromSeconds(group->RetrySeconds);
    JsonObject entry{{"id", 0}, {"proto_id", itemId}, {"count", reward.count}, {"getCount", reward.count}};
    for (const auto& [id, gained] : player.ItemGains())
        entry["id"] = static_cast<int64_t>(id);
    return {{"result",
             {{"itemId", itemId},
              {"amount", reward.count},
              {"items", JsonArray{entry}},
              {"remainTime", group->RetrySeconds}}}};
}

void ReportAdViews(Call& call, JsonObject& state)
{
    JsonArray records;
    for (const auto& [id, view] : call.Player().State<AdViews>().Groups)
        records.push_back(
            {{"ID", static_cast<int64_t>(id)}, {"retryTime", Wire::Date(view.RetryAt)}, {"count", view.Count}});
    state["adRewardInfo"] = std::move(records);
}

void ResetAdViews(Call& call, NewDay)
{
    call.Player().State<AdViews>().Groups.clear();
}

// The packages that the player has bought, for the package store to offer again.
JsonObject ShopShowLoad(Call& call)
{
    JsonArray shown;
    int number = 0;
    for (const auto& [id, count] : call.Player().State<Purchases>().Paid)
    {
        // Only what the package store sells comes back there; gems and the general store's goods stay in theirs.
        const auto package = call.Tables.Packages.Find(id);
        using Area = Enumerations::StoreDisplayAreaType;
        if (!package ||
            (package->Display_Area_Type != Area::PACKAGE && package->Display_Area_Type != Area::SUBSCRIPTION))
            continue;
        shown.push_back({{"packagePurchaseId", ++number},
                         {"packageId", id},
                         {"showEndDate", Wire::Date(call.Player().NextMonthAt)}});
    }
    return {{"showData", std::move(shown)}};
}

// An account that has just grown into a player with some stake in the game is offered the starter
// package, once: the offer waits for the next check and lapses at its deadline.
constexpr int kOfferLevel = 12;
constexpr int kOfferedPackage = 1001001;
const TimeSpan kOfferLasts = TimeSpan::FromDays(3);

struct Offer
{
    int No = 0;
    int PackageId = 0;
    DateTime DueUntil;
};
STORED(Offer, No, PackageId, DueUntil)

struct Offers
{
    static constexpr const char* kName = "offers";
    // At most one offer is pending at a time; numbers are never given twice.
    std::optional<Offer> Pending;
    int LastNo = 0;
};
STORED(Offers, Pending, LastNo)

// The pending offer while it still stands: it lapses at its deadline or once its package has been bought.
std::optional<Offer>& StandingOffer(Call& call)
{
    Account& player = call.Player();
    std::optional<Offer>& pending = player.State<Offers>().Pending;
    if (pending && (pending->DueUntil <= call.Now || ValueOr(player.State<Purchases>().Paid, pending->PackageId) > 0))
        pending.reset();
    return pending;
}

void OfferOnLevel(Call& call, Deed deed)
{
    if (deed.Name != "ACCOUNT_LEVEL_UP")
        return;
    Account& player = call.Player();
    Offers& offers = player.State<Offers>();
    const bool crossed = player.Level >= kOfferLevel && player.Level - deed.Count < kOfferLevel;
    const auto package = call.Tables.Packages.Find(kOfferedPackage);
    if (!crossed || !package || offers.LastNo > 0 || ValueOr(player.State<Purchases>().Paid, kOfferedPackage) > 0)
        return;
    offers.Pending = Offer{.No = ++offers.LastNo, .PackageId = kOfferedPackage, .DueUntil = call.Now + kOfferLasts};
}

JsonObject CheckOffers(Call& call)
{
    JsonArray due;
    if (const std::optional<Offer>& offer = StandingOffer(call))
    {
        const auto package = call.Tables.Packages.Find(offer->PackageId);
        due.push_back({{"no", offer->No},
                       {"packageId", offer->PackageId},
                       {"imagePath", package ? package->Icon_Name + ".png" : std::string()}});
    }
    return {{"CompleteData", std::move(due)}};
}

// Reports the offer as shown; only the pending one can be, and only once.
JsonObject CompleteOffer(Call& call)
{
    std::optional<Offer>& offer = StandingOffer(call);
    Require(offer && offer->No == call.Body["ids"].Int(), "InvalidStoreItem");
    offer.reset();
    return {{"completeResult", true}};
}

const Route kShopShowLoad("/indPrc/indPrcShopShowLoad", ShopShowLoad);
const Route kCheckOffers("/indPrc/indPrcCheckComplete", CheckOffers);
const Route kCompleteOffer("/indPrc/indPrcComplete", CompleteOffer);
const OnDeed kOfferOnLevel(OfferOnLevel);
const Route kAdBuy("/shop/ad_buy", AdBuy);
const OnState kReportAdViews(ReportAdViews);
const OnNewDay kResetAdViews(ResetAdViews);
const Route kBuy("/shop/buy", Buy);
const Route kInstanceList("/shop/instanceList", InstanceList);
const Route kEventStoreInfo("/event/event_store_info", EventStoreInfo);
const OnNewDay kResetLimits(ResetLimits);
const OnNewDay kPaySubscriptions(PaySubscriptions);
const OnState kReportPurchases(ReportPurchases);
} // namespace
} // namespace DevServer
