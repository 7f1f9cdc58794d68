/*
 * Serves the requests that use up items from the inventory: selling equipment, dismantling it into
 * powder, and using tickets. Sell and Dismantle both take their list from Equipment, which refuses
 * the whole request if one entry does not qualify, and they spend the stacks only after everything
 * has been read from them. Use checks the stack and the count, handles battle-point tickets itself
 * and passes other items to OpenRuneTickets.
 */
#include "core/data/GameTables.h"
#include "devserver/Route.h"

#include <map>
#include <set>

namespace DevServer
{
namespace
{
constexpr int kBattlePointTicket = ProtoData::SystemItemProto::BP_TICKET;
// The game is served the world data set.
constexpr bool kWorldData = true;

// Each listed stack once, owned, unworn equipment.
std::vector<const Item*> Equipment(Call& call)
{
    const Account& player = call.Player();
    std::vector<const Item*> items;
    std::set<uint64_t> seen;
    for (const uint64_t id : call.Body["itemIds"].Ids())
    {
        const auto found = player.Items.find(id);
        // A repeated id fails the insert and is refused; otherwise one piece could be paid for
        // twice.
        Require(found != player.Items.end() && seen.insert(id).second, "InvalidItemId");
        const auto proto = call.Tables.Items.Find(found->second.ProtoId);
        Require(proto && proto->eType == Enumerations::ItemType::EQUIPMENT && found->second.WornBy == 0, "InvalidItem");
        // The pointers lead into the account's own items, so a caller has to finish reading
        // through them before it spends a stack.
        items.push_back(&found->second);
    }
    Require(!items.empty(), "InvalidParameter");
    return items;
}

// Expects an item that Equipment has accepted, whose table record is therefore known to exist. The
// floor of 1 keeps the index in ByTier from dropping below zero.
int TierOf(const Call& call, const Item& item)
{
    return std::max(call.Tables.Items.Find(item.ProtoId)->Tier, 1);
}

// A tier beyond the list takes its last value: with 100, 200 and 300, tier 2 gives 200 and tier 5
// gives 300. An empty list gives zero.
template <class T>
T ByTier(const std::vector<T>& values, int tier)
{
    return values.empty() ? T{} : values[std::min<size_t>(tier - 1, values.size() - 1)];
}

JsonObject Sell(Call& call)
{
    Account& player = call.Player();
    const auto& settings = call.Tables.GameSettings;
    int gold = 0;
    // The ids are copied out and spent in a second loop, because spending can affect the very
    // stacks that the pointers lead to.
    std::vector<uint64_t> sold;
    for (const Item* item : Equipment(call))
    {
        gold += ByTier(settings.ItemSellGoldByTier, TierOf(call, *item));
        sold.push_back(item->Id);
    }
    for (const uint64_t id : sold)
        player.SpendStack(id, 1);
    player.Grant(Currency::Gold, gold);
    return Wire::WithMoney(player, {{"result", true}, {"getGold", gold}});
}

// Equipment becomes powder of its kind, as much as the client's dismantle question promises.
JsonObject Dismantle(Call& call)
{
    Account& player = call.Player();
    // Summed by kind of powder: two pieces that give 10 and 15 of one powder become a single grant
    // of 25.
    std::map<int, int> powders;
    std::vector<uint64_t> dismantled;
    for (const Item* item : Equipment(call))
    {
        const auto equipment = call.Tables.Items.Find(item->ProtoId).As<ProtoData::EquipmentItemProto>();
        const int count = call.Tables.GameSettings.GetDismantlePowderCount(equipment->Tier, item->Grade,
                                                                           item->EnchantLevel, kWorldData);
        // A piece that has no powder, or a count below 1, adds nothing here but is still
        // dismantled.
        if (const auto powder = equipment->DismantlePowder(kWorldData); powder && count >= 1)
            powders[*powder] += count;
        dismantled.push_back(item->Id);
    }
    for (const uint64_t id : dismantled)
        player.SpendStack(id, 1);
    // Placed between spending and granting, so that the gains read below are those of the powders
    // alone.
    player.ForgetChanges();
    for (const auto& [powder, count] : powders)
        player.GrantItem(powder, count);

    JsonArray produced;
    for (const auto& [id, gained] : player.ItemGains())
    {
        const Item& stack = player.ChangedItem(id);
        // In each entry count is the whole stack after the grant, and getCount is the part gained
        // by this request.
        produced.push_back(JsonObject{{"id", stack.Id},
                                      {"proto_id", stack.ProtoId},
                                      {"count", stack.Count},
                                      {"getCount", gained},
                                      {"equip_char_id", 0}});
    }
    return {{"result", true}, {"showItemInfos", produced}};
}

// Only the battle-point ticket is used from the inventory: each fills the bar once.
// A random rune ticket becomes as many runes of its level, each of a kind the dice choose. Other usable items are not
// served yet.
JsonObject OpenRuneTickets(Call& call, const Item& ticket, int count)
{
    Account& player = call.Player();
    const auto usable = call.Tables.Items.Find(ticket.ProtoId).As<ProtoData::UsableItemProto>();
    Require(usable && usable->eSubType == Enumerations::UsableItemType::RUNERANDOMTICKET, "InvalidItem");
    // Stays empty when the ticket has no LEVEL property. Then no rune matches, and the ticket is
    // refused before any is spent.
    std::optional<int> level;
    for (const auto& property : usable->MainProperties)
        if (property.Type == "LEVEL")
            level = std::atoi(property.Value.c_str());
    std::vector<int> runes;
    for (const auto& proto : call.Tables.Items.Values())
        if (const auto rune = proto.As<ProtoData::RuneItemProto>(); rune && level && rune->Level == *level)
            runes.push_back(rune->ID);
    Require(!runes.empty(), "InvalidItem");

    // The ticket is a reference to a stack in the account's items, which the next line spends
    // from, so its id is kept separately for the answer.
    const uint64_t ticketId = ticket.Id;
    player.SpendStack(ticketId, count);
    // Each ticket gets its own pick, so three tickets can bring three kinds of rune or the same
    // one three times.
    for (int opened = 0; opened < count; ++opened)
        player.GrantItem(call.Random.Pick(runes), 1);
    JsonArray gained;
    // The ticket's own stack is left out here because the answer carries it separately as
    // useItemInfo.
    for (const JsonNode& stack : Wire::ChangedItems(player))
        if (stack.as_object().at("id").to_number<uint64_t>() != ticketId)
            gained.push_back(stack);
    return Wire::WithMoney(
        player, {{"result", true}, {"items", gained}, {"useItemInfo", Wire::Of(player.ChangedItem(ticketId))}});
}

JsonObject Use(Call& call)
{
    Account& player = call.Player();
    const uint64_t id = call.Body["itemId"].Id();
    const int count = call.Body["useCount"].Int();
    Require(count >= 1, "InvalidParameter");
    const auto found = player.Items.find(id);
    Require(found != player.Items.end(), "InvalidItemId");
    // Checked before the kind of ticket is looked at, so OpenRuneTickets receives a count that the
    // stack can cover.
    Require(found->second.Count >= count, "NotEnoughMaterialCount");
    if (found->second.ProtoId != kBattlePointTicket)
        return OpenRuneTickets(call, found->second, count);

    player.SpendStack(id, count);
    // With a maximum of 100 battle points, two tickets grant 200.
    player.Grant(Currency::BattlePoint, player.MaxBattlePoints() * count);
    const Item& ticket = player.ChangedItem(id);
    return Wire::WithMoney(player, {{"result", true},
                                    {"items", Wire::ChangedItems(player)},
                                    {"useItemInfo", Wire::Of(ticket)},
                                    {"bp", Wire::BattlePoint(player)}});
}

const Route kSell("/item/sell_item", Sell);
const Route kDismantle("/item/dissolve_item", Dismantle);
const Route kUse("/item/use", Use);
} // namespace
} // namespace DevServer
