/*
 * Counts the bag places a player has and uses, leaving out system items and costumes, which take
 * none.
 */
#include "devserver/routes/Bag.h"

#include "core/data/GameTables.h"
#include "core/data/records/ItemProto.h"

namespace DevServer
{
using Enumerations::ItemType;

bool BagIsFull(Call& call)
{
    const Account& player = call.Player();
    const auto& settings = call.Tables.GameSettings;
    const int expansions = player.InventoryExpansions;
    // The current step's size applies to every expansion bought: two expansions give 2 * slot[2]
    // extra places. At the maximum the index steps back to the last size, so five of five use
    // slot[4].
    const int sizeIndex = expansions >= settings.MaxInventoryExpansionCount ? expansions - 1 : expansions;
    const int slots =
        settings.MaxInventoryCount +
        (settings.InventoryExpansionSlot.empty() ? 0 : expansions * settings.InventoryExpansionSlot.at(sizeIndex));
    int used = 0;
    for (const auto& [id, item] : player.Items)
        if (const auto proto = call.Tables.Items.Find(item.ProtoId);
            proto && item.Count > 0 && proto->eType != ItemType::SYSTEM && proto->eType != ItemType::COSTUME)
            ++used;
    return used >= slots;
}

bool TakesASlot(const Call& call, int itemId)
{
    const auto proto = call.Tables.Items.Find(itemId);
    return proto && proto->eType != ItemType::SYSTEM && proto->eType != ItemType::COSTUME;
}
} // namespace DevServer
