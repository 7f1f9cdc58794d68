/*
 * Offers a fixed table of events, counts the player's deeds towards their goals and pays each goal
 * once, by mail. CountDeed raises the count of the events that follow a deed, EventInfo shows how
 * each goal stands, and EventReward pays one that has been reached. Counts and paid goals are kept
 * per account under the event's Key, while requests must also give its Id. Claimable is the one
 * test of whether a goal can be paid, shared by the listing, the claim and the check for waiting
 * rewards.
 */
#include "core/data/records/ItemProto.h"
#include "devserver/Route.h"
#include "devserver/account/Mailbox.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/OrderedMap.h"

#include <set>

namespace DevServer
{
namespace
{
using ProtoData::SystemItemProto;

constexpr int kTextEventMail = 1032012;

struct Goal
{
    // Names the goal within its event. Paid goals are saved under it, so a changed key makes a
    // paid goal payable again.
    int Key;
    int Target;
    const char* RewardKind;
    int ItemId;
    int Count;
};

// What the development server runs: goals counted from the deeds of one name, a screen of the game, a web page.
struct EventDefinition
{
    // Saved progress hangs on Key, so it must stay unique and unchanged; Id only identifies the
    // event in requests and answers.
    int Key;
    int Id;
    const char* Type;
    int Tab;
    int NameId;
    int CountId;
    const char* Image;
    const char* GameUrl;
    bool WebPage;
    // Compared with the deed's name only for events that have goals, so the others leave it blank.
    const char* Deed;
    // Must run from the lowest target to the highest, because CountDeed stops counting at the last
    // one.
    std::vector<Goal> Goals;
};

// Built on the first call and shared afterwards, so iterators from separate calls belong to the
// same list and can be compared.
const std::vector<EventDefinition>& Events()
{
    static const std::vector<EventDefinition> events = {
        {1,
         101,
         "LANTERN_NIGHTS",
         1,
         1032020,
         1032021,
         "event_lantern_nights.png",
         "WorldMap",
         false,
         "STAGE_CLEAR",
         {{1, 1, "GOLD", SystemItemProto::GOLD, 5000},
          {2, 3, "BONUS_GEM", SystemItemProto::GEM, 50},
          {3, 10, "ITEM", 600143, 1}}},
        {2, 102, "SUMMON_FESTIVAL", 2, 1032022, 0, "event_summon_festival.png", "SummonStore", false, "", {}},
        {3, 103, "GAZETTE", 3, 1032023, 0, "event_gazette.png", "", true, "", {}},
    };
    return events;
}

// The player's count in each event, and the goals whose rewards went out.
struct EventProgress
{
    static constexpr const char* kName = "events";

    std::map<int, int> Counts;
    std::map<int, std::set<int>> Claimed;
};
STORED(EventProgress, Counts, Claimed)

bool Claimable(const EventProgress& progress, const EventDefinition& event, const Goal& goal)
{
    // A lookup that adds no entry to the saved state. With a count of 3 against targets 1, 3 and
    // 10, the first two goals can be claimed unless already paid, and the third can't.
    const auto claimed = progress.Claimed.find(event.Key);
    return ValueOr(progress.Counts, event.Key) >= goal.Target &&
           (claimed == progress.Claimed.end() || !claimed->second.contains(goal.Key));
}

JsonObject EventInfo(Call& call)
{
    const EventProgress& progress = call.Player().State<EventProgress>();
    // Far enough either way for a device whose clock is off.
    const TimeSpan margin = TimeSpan::FromDays(30);
    JsonObject infos;
    for (const EventDefinition& event : Events())
    {
        // The dates move along with the time of the call, so a listed event is always open.
        JsonObject info{{"id", event.Id},
                        {"now_count", ValueOr(progress.Counts, event.Key)},
                        {"event_type", event.Type},
                        {"name_key", event.Key},
                        {"tap_no", event.Tab},
                        {"name_id", event.NameId},
                        {"count_id", event.CountId},
                        {"img_name", event.Image},
                        {"allow_start", Wire::Date(call.Now - margin)},
                        {"allow_end", Wire::Date(call.Now + margin)},
                        {"game_url", event.GameUrl},
                        {"link_url", event.WebPage ? call.BaseUrl + "/asset/pages/community.html" : ""}};
        // Events without goals are sent without an "events" member.
        if (!event.Goals.empty())
        {
            JsonObject goals;
            const auto claimed = progress.Claimed.find(event.Key);
            for (const Goal& goal : event.Goals)
            {
                // Tested before Claimable, which is also false for a paid goal; without this, such
                // a goal would show as PROGRESS.
                const bool done = claimed != progress.Claimed.end() && claimed->second.contains(goal.Key);
                goals[ToText(goal.Key)] = {{"reward", done                               ? "COMPLETE"
                                                      : Claimable(progress, event, goal) ? "REWARD"
                                                                                         : "PROGRESS"},
                                           {"event_count", goal.Target},
                                           {"items", JsonArray{JsonObject{{"item_type", goal.RewardKind},
                                                                          {"item_proto", goal.ItemId},
                                                                          {"item_count", goal.Count}}}}};
            }
            info["events"] = std::move(goals);
        }
        infos[ToText(event.Key)] = std::move(info);
    }
    return {{"eventInfos", std::move(infos)}};
}

// A goal named by the event's key, or by its id when the key is 0. Anything else answers false and changes nothing.
JsonObject EventReward(Call& call)
{
    const int key = call.Body["eventType"].Int();
    const int id = call.Body["eventId"].Int();
    const int position = call.Body["eventPos"].Int();
    EventProgress& progress = call.Player().State<EventProgress>();
    const auto event = std::ranges::find_if(
        Events(), [&](const EventDefinition& each) { return key == 0 ? each.Id == id : each.Key == key; });
    // The id must match even when the key found the event: key 1 with id 101 goes on, key 1 with
    // id 102 answers false, and key 0 with id 101 finds the first event.
    if (event == Events().end() || event->Id != id)
        return {{"result", false}};
    const auto goal = std::ranges::find(event->Goals, position, &Goal::Key);
    if (goal == event->Goals.end() || !Claimable(progress, *event, *goal))
        return {{"result", false}};
    // Noting the claim is what makes a repeated request answer false. The reward itself goes to
    // the mailbox, not straight to the account.
    progress.Claimed[event->Key].insert(goal->Key);
    call.Player().State<Mailbox>().Deliver(
        {.Title = kTextEventMail, .ItemId = goal->ItemId, .Count = goal->Count, .SentAt = call.Now});
    return {{"result", true}};
}

JsonObject CheckEventReward(Call& call)
{
    const EventProgress& progress = call.Player().State<EventProgress>();
    // Events without goals never count as waiting, since any_of over an empty list is false.
    const bool waiting = std::ranges::any_of(Events(), [&](const EventDefinition& event) {
        return std::ranges::any_of(event.Goals, [&](const Goal& goal) { return Claimable(progress, event, goal); });
    });
    return {{"result", waiting}};
}

void CountDeed(Call& call, Deed deed)
{
    for (const EventDefinition& event : Events())
    {
        if (!event.Goals.empty() && event.Deed == deed.Name)
        {
            // A missing count starts at 0. With a last target of 10, a count of 9 and a deed of 5
            // end at 10, not 14.
            int& count = call.Player().State<EventProgress>().Counts[event.Key];
            // Bounded by the last goal, past which nothing is counted.
            count = std::min(count + deed.Count, event.Goals.back().Target);
        }
    }
}

// These objects hook the functions up to deeds and paths by being constructed.
const OnDeed kCount(CountDeed);
const Route kEventInfo("/event/event_info", EventInfo);
const Route kEventReward("/event/event_info_reward", EventReward);
const Route kCheckEventReward("/event/check_event_reward", CheckEventReward);
} // namespace
} // namespace DevServer
