/*
 * Handles the account's basic requests: loading, starting a session, syncing, keeping small client
 * texts and marking the story as read. Each Route constant at the end ties a path to a handler,
 * which reads the Call's body, changes the player and returns the JSON answer. The custom data
 * handlers share one CustomData record in the player's state, so a read returns what an earlier
 * save stored.
 */
#include "devserver/Route.h"
#include "devserver/account/PlayerState.h"

namespace DevServer
{
namespace
{
// The index by which a read asks for every slot; a save refuses it, since 0 is not among the kept
// slots.
constexpr int kAllSlots = 0;
// The slots that the client writes or reads: a team record as JSON text, and the login's marker.
constexpr int kKeptSlots[] = {1, 3, 100};
// A team record takes a few hundred bytes.
constexpr size_t kLargestSlot = 4096;

struct CustomData
{
    static constexpr const char* kName = "customData";
    std::map<int, std::string> Slots;
};
STORED(CustomData, Slots)

JsonArray RemoveExpiredItems(Account& player, DateTime now)
{
    JsonArray expired;
    // Walks a copy of the items, since spending a stack may change the player's own map during the
    // loop.
    for (const auto& [id, item] : ItemMap(player.Items))
    {
        // An item whose time equals now has already expired; one without a time stays.
        if (item.ExpiresAt && *item.ExpiresAt <= now)
        {
            player.SpendStack(id, item.Count);
            expired.push_back(id);
        }
    }
    return expired;
}

JsonObject InitUser(Call& call)
{
    PlayerState::StartDay(call);
    JsonObject answer = PlayerState::Counters(call);
    answer["expiredItems"] = RemoveExpiredItems(call.Player(), call.Now);
    return answer;
}

JsonObject Sync(Call& call)
{
    JsonObject answer{{"hasNewMail", false}, {"awaitFriendList", JsonArray()}, {"server_time", Wire::Date(call.Now)}};
    OnSync::Run(call, answer);
    return answer;
}

JsonObject SetCustomData(Call& call)
{
    const int slot = call.Body["idx"].Int();
    std::string text = call.Body["customData"].Text();
    Require(std::ranges::find(kKeptSlots, slot) != std::end(kKeptSlots) && text.size() <= kLargestSlot,
            "InvalidParameter");
    // Reached only when slot and size both pass, so a refused save leaves the earlier text in
    // place.
    call.Player().State<CustomData>().Slots[slot] = std::move(text);
    return {{"result", "OK"}};
}

JsonObject GetCustomData(Call& call)
{
    const int wanted = call.Body["idx"].Int();
    JsonObject slots;
    // A slot never saved yields an empty object, not an error.
    for (const auto& [slot, text] : call.Player().State<CustomData>().Slots)
        if (wanted == kAllSlots || wanted == slot)
            slots[std::to_string(slot)] = JsonObject{{"customData", text}};
    return {{"customDatas", slots}};
}

JsonObject MarkStoryRead(Call& call)
{
    call.Player().ReadStory = true;
    return {{"result", true}};
}

// This server pushes no notifications and holds back no chat messages.
JsonObject Acknowledge(Call&)
{
    return {{"result", true}};
}

const Route kLoad("/user/load", PlayerState::Whole);
const Route kInitUser("/user/initUser", InitUser);
const Route kSync("/user/sync", Sync);
const Route kSetCustomData("/user/setCustomData", SetCustomData);
const Route kGetCustomData("/user/getCustomData", GetCustomData);
const Route kReadStory("/user/updateReadStory", MarkStoryRead);
const Route kPushMode("/user/updatePushMode", Acknowledge);
const Route kNoticeChat("/user/sendNoticeChat", Acknowledge);
} // namespace
} // namespace DevServer
