#include "core/data/GameTables.h"
#include "devserver/Dice.h"
#include "devserver/Route.h"

namespace DevServer
{
namespace
{
using Enumerations::MakeItemType;

constexpr int kMostMakes = 10;
constexpr int kMostOtherMakes = 99;
// A card-piece recipe gives this many pieces of a random soul per make.
constexpr int kPiecesPerPack = 10;

// How often each result has been made today, by result prototype.
struct MadeToday
{
    static constexpr const char* kName = "crafting";
    std::map<int, int> Counts;
};
STORED(MadeToday, Counts)

int MostMakes(MakeItemType tab)
{
    return tab == MakeItemType::Etc ? kMostOtherMakes : kMostMakes;
}

// Each make pays its gold and materials, and succeeds by the recipe's chance. A record per make tells its outcome;
// a card-piece recipe gives pieces instead of records.
JsonObject MakeItem(Call& call)
{
    Account& player = call.Player();
    const auto recipe = call.Tables.Recipes.Find(call.Body["makeId"].Int());
    Require(recipe != nullptr, "InvalidParameter");
    const int makes = call.Body["makeCount"].Int();
    Require(makes >= 1 && makes <= MostMakes(recipe->ProductionType), "InvalidParameter");
    int& made = player.State<MadeToday>().Counts[recipe->ResultItemId];
    Require(recipe->MakeLimitCnt < 1 || made + makes <= recipe->MakeLimitCnt, "LowShopLimitCount");

    // The material stacks, kept by id: a stack used up leaves the account.
    std::map<uint64_t, int> materials;
    for (const auto& [id, stack] : player.Items)
        for (const auto& need : recipe->NeedItems)
            if (need.ID != 0 && stack.ProtoId == need.ID)
                materials[id] = stack.ProtoId;
    player.Spend(Currency::Gold, recipe->Gold * makes);
    for (const auto& need : recipe->NeedItems)
        if (need.ID != 0 && need.Count > 0)
            player.SpendItem(need.ID, need.Count * makes, "NotEnoughMakeMaterialItem");
    made += makes;
    player.ForgetChanges();

    JsonObject answer;
    if (recipe->ProductionType == MakeItemType::CardPiece)
    {
        const auto& souls = call.Tables.Souls.Values();
        Require(!souls.empty(), "InvalidParameter");
        const int soulId = call.Random.Pick(souls)->ID;
        player.GrantPieces(soulId, kPiecesPerPack * makes);
        if (const Soul* soul = player.CompleteFromPieces(soulId))
            answer["newCharacter"] = Wire::Of(*soul);
        answer["cardPiece"] =
            JsonObject{{"skinId", soulId}, {"count", player.Pieces[soulId]}, {"getCount", kPiecesPerPack * makes}};
        answer["resultItemInfos"] = JsonArray();
        OnDeed::Run(call, {"MAKE_ITEM", makes, recipe->ResultItemId});
    }
    else
    {
        JsonArray records;
        int crafted = 0;
        for (int make = 0; make < makes; ++make)
        {
            const bool success = call.Random.Chance(recipe->MakePercent / 100.0);
            JsonObject item{{"id", 0}, {"proto_id", recipe->ResultItemId}, {"count", 0}};
            if (success)
            {
                player.ForgetChanges();
                player.GrantItem(recipe->ResultItemId, recipe->ResultCount);
                const auto& gains = player.ItemGains();
                Require(!gains.empty(), "MakeItemFailed");
                item = Wire::Of(player.ChangedItem(gains.begin()->first), recipe->ResultCount);
                ++crafted;
            }
            records.push_back(JsonObject{{"item", std::move(item)}, {"result", success}});
        }
        answer["resultItemInfos"] = std::move(records);
        // Missions count the items crafted, not the tries.
        if (crafted > 0)
            OnDeed::Run(call, {"MAKE_ITEM", crafted, recipe->ResultItemId});
    }
    // What the request changed, by id: the materials spent and what was made.
    JsonObject shown;
    for (const auto& [id, protoId] : materials)
    {
        const auto stack = player.Items.find(id);
        shown[std::to_string(shown.size())] = JsonObject{
            {"id", id}, {"proto_id", protoId}, {"count", stack == player.Items.end() ? 0 : stack->second.Count}};
    }
    answer["showItemInfos"] = std::move(shown);
    return Wire::WithMoney(player, std::move(answer));
}

JsonObject LimitList(Call& call)
{
    JsonArray limits;
    for (const auto& [protoId, count] : call.Player().State<MadeToday>().Counts)
        if (count > 0)
            limits.push_back(
                JsonObject{{"protoId", protoId}, {"type", "DAY"}, {"count", count}, {"update", Wire::Date(call.Now)}});
    return {{"limitList", std::move(limits)}};
}

void ForgetMade(Call& call, NewDay)
{
    call.Player().State<MadeToday>().Counts.clear();
}

const Route kMakeItem("/item/make_item", MakeItem);
const Route kLimitList("/item/item_limit_list", LimitList);
const OnNewDay kForgetMade(ForgetMade);
} // namespace
} // namespace DevServer
