// A member's routine in the clan: the day's check-in, the entry to the war, the goods bought with clan points, what
// the player's state says of the clan and what a new day or period renews.

#include "core/data/GameTables.h"
#include "core/data/PriceRules.h"
#include "devserver/Route.h"
#include "devserver/routes/ClanRoutes.h"
#include "devserver/routes/ClanShared.h"
#include "devserver/routes/StoreGoods.h"

namespace DevServer
{
using namespace ClanWorld;

namespace
{
using Enumerations::StorePaymentType;

// Goods without a limit are always offered with this many purchases left.

// The reward of the highest tier that the day's check-ins have reached, this one included.
JsonObject Attend(Call& call)
{
    Account& player = call.Player();
    Clan& clan = OwnClan(call);
    ClanPerson& me = *FindPerson(clan.Members, player.Id);
    Require(!me.Attended && !CheckedInToday(call, player), "Already clan attend");
    me.Attended = true;
    player.State<ClanCheckIn>().At = call.Now;
    const auto attended = std::ranges::count(clan.Members, true, &ClanPerson::Attended);
    const ProtoData::ProtoGameSettings& settings = call.Tables.GameSettings;
    size_t tier = 0;
    for (size_t index = 0; index < settings.ClanRewardCount.size() && index < settings.ClanAttendReward.size(); ++index)
    {
        if (attended >= settings.ClanRewardCount[index])
            tier = index;
    }
    JsonArray rewards;
    if (tier < settings.ClanAttendReward.size())
    {
        const auto& reward = settings.ClanAttendReward[tier];
        for (const std::vector<int>& pair : {reward.RewardType1, reward.RewardType2})
        {
            if (pair.size() < 2 || pair[1] <= 0)
                continue;
            const Currency currency =
                pair[0] == ProtoData::SystemItemProto::GOLD ? Currency::Gold : Currency::ClanPoint;
            if (pair[0] != ProtoData::SystemItemProto::GOLD && pair[0] != ProtoData::SystemItemProto::CLAN_POINT)
                continue;
            const int before = player.Balance(currency);
            player.Grant(currency, pair[1]);
            rewards.push_back(JsonObject{
                {"rewardId", pair[0]}, {"amount", pair[1]}, {"before", before}, {"current", player.Balance(currency)}});
        }
    }
    return {{"clanId", clan.Id}, {"attendDate", Wire::Date(call.Now)}, {"rewards", std::move(rewards)}};
}

JsonObject WarJoin(Call& call)
{
    const std::string mode = call.Body["mode"].Text();
    Require(mode == "OK" || mode == "NOT", "InvalidRequest");
    Clan& clan = OwnClan(call);
    FindPerson(clan.Members, call.Player().Id)->WarMode = mode;
    return {{"mode", mode}};
}

bool IsClanGoods(const ProtoData::StoreProto& row)
{
    return row.Payment_Type == StorePaymentType::ClanPoint && !row.IsLock();
}

int PurchasesLeft(Call& call, const ProtoData::StoreProto& row)
{
    return PriceRules::PurchasesLeft(row, ValueOr(call.Player().State<ClanGoods>().Bought, row.ID));
}

JsonObject ProductOf(Call& call, const ProtoData::StoreProto& row)
{
    return Wire::Product(call.Player(), PurchasesLeft(call, row),
                         Wire::PurchasesResetAt(call.Player(), row.Purchase_Type));
}

JsonObject ClanProducts(Call& call)
{
    JsonObject products;
    for (const auto& [id, row] : call.Tables.Stores)
    {
        if (IsClanGoods(*row))
            products[ToText(id)] = ProductOf(call, *row);
    }
    return products;
}

void ReportClan(Call& call, JsonObject& state)
{
    JsonObject& stores = StoresOf(state);
    for (auto& [id, product] : ClanProducts(call))
        stores[id] = product;
    // The clan points of raids, check-ins and gifts, spent or not: never less than the spendable ones.
    state["clanRaidTotalPoint"] = ValueOr(call.Player().Earned, Currency::ClanPoint);
    const Clan* clan = ClanViewWithMember(World(call), call.Player().Id);
    if (!clan)
        return;
    const ClanPerson* me = FindPerson(clan->Members, call.Player().Id);
    state["clanInfo"] = JsonObject{{"id", clan->Id},
                                   {"name", clan->Name},
                                   {"emblemId", clan->Emblem},
                                   {"level", clan->Level},
                                   {"memberCount", clan->Members.size()},
                                   {"freeJoin", clan->JoinType},
                                   {"arenaGrade", clan->JoinRank},
                                   {"warMode", me->WarMode}};
}

// A new period offers the goods of that period again; a new day, the day's check-in.
void Reset(Call& call, NewDay day)
{
    ForgetRenewed(call, call.Player().State<ClanGoods>().Bought, day);
    if (const Clan* clan = ClanViewWithMember(World(call), call.Player().Id);
        clan && FindPerson(clan->Members, call.Player().Id)->Attended)
        FindPerson(World(call).Edit(clan->Id)->Members, call.Player().Id)->Attended = false;
}

const Route kAttend("/n_clan/attend", Attend);
const Route kWarJoin("/clan/war/warJoin", WarJoin);
const OnState kReportClan(ReportClan);
const OnNewDay kReset(Reset);
} // namespace

// Goods that are new to the player come as a soul; owned ones as its pieces.
JsonObject BuyClanGoods(Call& call, const ProtoData::StoreProto& row)
{
    Require(IsClanGoods(row) && row.Goods_Count > 0, "InvalidStoreItem");
    Account& player = call.Player();
    Require(PurchasesLeft(call, row) > 0, "NotEnoughReceiveCount");
    player.Spend(Currency::ClanPoint, std::stoi(row.Goods_Price));
    if (PriceRules::HasPurchaseLimit(row))
        ++player.State<ClanGoods>().Bought[row.ID];

    JsonObject newSouls = GrantSoulOrItem(player, row);
    return Wire::WithMoney(player, {{"clanPoint", player.Balance(Currency::ClanPoint)},
                                    {"items", Wire::ChangedItems(player)},
                                    {"cardPieces", Wire::ChangedPieces(player)},
                                    {"getCharacterInfo", std::move(newSouls)},
                                    {"stores", JsonObject{{ToText(row.ID), ProductOf(call, row)}}}});
}
} // namespace DevServer
