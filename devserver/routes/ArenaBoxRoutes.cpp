// The timed reward boxes that arena and colosseum wins bring.

#include "devserver/Route.h"
#include "devserver/routes/ArenaShared.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/OrderedMap.h"

#include <algorithm>

namespace DevServer
{
using namespace Arena;

namespace
{
// Slots are numbered from 1, so they run from 1 to 4.
constexpr int kBoxSlots = 4;
} // namespace

namespace Arena
{
// Does nothing while a box is still counting down; otherwise starts the waiting box with the
// lowest slot, as the map is ordered by slot. A box started at second 100 for 60 seconds holds the
// others back at 159 but no longer at 160, even if nobody has claimed it.
void StartNextBox(Call& call, std::map<int, Box>& boxes)
{
    for (const auto& [slot, box] : boxes)
    {
        if (box.StartedAt && call.Now < *box.StartedAt + TimeSpan::FromSeconds(box.Seconds))
            return;
    }
    for (auto& [slot, box] : boxes)
    {
        if (!box.StartedAt)
        {
            box.StartedAt = call.Now;
            return;
        }
    }
}

JsonArray BoxRows(const std::map<int, Box>& row)
{
    JsonArray boxes;
    // A box that has not started is sent with `DateTime::Min` as its start.
    for (const auto& [slot, box] : row)
        boxes.push_back({{"slot", slot},
                         {"proto_id", box.ProtoId},
                         {"rewardTime", box.Seconds},
                         {"startTime", Wire::Date(box.StartedAt.value_or(DateTime::Min()))}});
    return boxes;
}

// Fills the lowest free slot: with 1 and 3 taken, the box goes to 2. With all four taken it gives
// 0 and the queue does not advance.
int GrantBox(Call& call, std::map<int, Box>& boxes, int& rewardedIndex)
{
    int slot = 1;
    while (slot <= kBoxSlots && boxes.contains(slot))
        ++slot;
    if (slot > kBoxSlots)
        return 0;
    // Advanced before it is read, so the index names the box granted last. In a queue of five,
    // index 4 is followed by 0. The queue must not be empty, as its size is the divisor.
    rewardedIndex = (rewardedIndex + 1) % static_cast<int>(RewardQueue().size());
    const int protoId = RewardQueue()[rewardedIndex];
    boxes[slot] = {.ProtoId = protoId, .Seconds = OpeningSeconds(call.Tables, protoId)};
    StartNextBox(call, boxes);
    return protoId;
}

int GrantBox(Call& call, ArenaState& arena)
{
    return GrantBox(call, arena.Boxes, arena.RewardedIndex);
}

} // namespace Arena

namespace
{
JsonObject BoxList(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    // No timer starts the next box when one finishes. A request that notices does, and the new
    // countdown runs from that request's time.
    StartNextBox(call, arena.Boxes);
    JsonObject boxes;
    for (const JsonNode& box : BoxRows(arena.Boxes))
        boxes[ToText(box.at("slot").to_number<int>())] = box;
    return {{"boxList", std::move(boxes)}};
}

Box& BoxAt(std::map<int, Box>& boxes, int slot)
{
    Box* box = FindValue(boxes, slot);
    Require(box != nullptr, "InvalidParameter");
    return *box;
}

// Only one box opens at a time; asking again for the opening one answers its start.
JsonObject StartBox(Call& call, std::map<int, Box>& boxes)
{
    Box& box = BoxAt(boxes, call.Body["slot"].Int());
    // A finished box that still waits to be claimed does not stand in the way.
    for (const auto& [slot, other] : boxes)
        Require(&other == &box || !other.StartedAt ||
                    call.Now >= *other.StartedAt + TimeSpan::FromSeconds(other.Seconds),
                "InvalidParameter");
    if (!box.StartedAt)
        box.StartedAt = call.Now;
    return {{"startTime", Wire::Date(*box.StartedAt)}, {"rewardTime", box.Seconds}};
}

// A box not yet open costs gems for the time it has left; the price is checked before anything changes.
JsonObject EndBox(Call& call, std::map<int, Box>& boxes)
{
    Account& player = call.Player();
    const int slot = call.Body["slot"].Int();
    // A copy, because the entry is erased before the contents are granted.
    const Box box = BoxAt(boxes, slot);
    const int offered = call.Body["useGem"] ? call.Body["useGem"].Int() : 0;
    const int price = GemPrice(call.Tables, box.ProtoId, box.Seconds, box.StartedAt, call.Now);
    if (price > 0)
    {
        // The offer only has to cover the price, and the price is what is spent: an offer of 10
        // for a price of 7 costs 7.
        Require(offered >= price, "NotEnoughGem");
        player.Spend(Currency::Gem, price);
    }
    boxes.erase(slot);
    for (const auto& [proto, count] : BoxContents(call, box.ProtoId))
        player.GrantItem(proto, count);
    // Comes after the erasure, so a box bought while it was still opening no longer holds back the
    // next one.
    StartNextBox(call, boxes);
    return Wire::WithMoney(player, {{"items", Wire::ChangedItems(player)}, {"quests", JsonObject()}});
}

JsonObject BoxStart(Call& call)
{
    return StartBox(call, ArenaOf(call).Boxes);
}

JsonObject BoxEnd(Call& call)
{
    return EndBox(call, ArenaOf(call).Boxes);
}

// The colosseum has its own map of boxes, so one of them can open at the same time as an arena
// box.
JsonObject ColosseumBoxStart(Call& call)
{
    return StartBox(call, ColosseumOf(call).Boxes);
}

JsonObject ColosseumBoxEnd(Call& call)
{
    return EndBox(call, ColosseumOf(call).Boxes);
}

const Route kBoxList("/arena/box_list", BoxList);
const Route kBoxStart("/arena/box_start", BoxStart);
const Route kBoxEnd("/arena/box_end", BoxEnd);
const Route kColosseumBoxStart("/colosseum/box_start", ColosseumBoxStart);
const Route kColosseumBoxEnd("/colosseum/box_end", ColosseumBoxEnd);
} // namespace
} // namespace DevServer
