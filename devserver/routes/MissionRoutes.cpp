/*
 * Tracks a player's achievements, quests and event missions, and pays their rewards. Deeds
 * reported by other routes reach CountDeed, which raises every matching record still in progress;
 * a record goes from in progress to completed when its target is met, and to finished when it is
 * claimed. Claiming a step of a chain opens the next one with the count reached so far.
 * Achievements and quests touched along the way are noted in sets, which ReportChanges adds to the
 * answer and then empties.
 */
#include "core/data/GameTables.h"
#include "devserver/Route.h"
#include "devserver/account/Mailbox.h"
#include "engine/runtime/Format.h"

#include <set>

namespace DevServer
{
namespace
{
using Enumerations::MainPanelType;
using Enumerations::ProgressStatus;
using Enumerations::QuestMainType;
using ProtoData::AchievementProto;
using ProtoData::EventMissionProto;
using ProtoData::QuestProto;

constexpr int kTextEventMissionMail = 1032011;

// The target is not stored here but read from the record's table row whenever it advances.
struct Progress
{
    int Step = 0;
    ProgressStatus Status = ProgressStatus::InProgress;
};
STORED(Progress, Step, Status)

// The player's achievements, quests and event missions by id. An achievement or event mission chain holds its steps
// up to the one in progress; the quests are all there, and start over at their day, week or month.
struct Missions
{
    static constexpr const char* kName = "missions";

    std::map<int, Progress> Achievements;
    std::map<int, Progress> Quests;
    std::map<int, Progress> EventMissions;

    // What this request changed, for its answer; not stored.
    std::set<int> ChangedAchievements;
    // Event missions have no such set: their routes answer with the whole list each time.
    std::set<int> ChangedQuests;
};
STORED(Missions, Achievements, Quests, EventMissions)

// What a quest counts is what it leads to.
constexpr std::pair<MainPanelType, std::string_view> kQuestDeeds[] = {
    {MainPanelType::WorldMap, "STAGE_CLEAR"},         {MainPanelType::HeroesTemple, "DAILY_DUNGEON_CLEAR"},
    {MainPanelType::Arena, "ARENA_BATTLE"},           {MainPanelType::Inventory, "ENCHANT_EQUIP_SUCCESS"},
    {MainPanelType::Inventory, "ENCHANT_EQUIP_FAIL"}, {MainPanelType::SummonStore, "SUMMON"},
    {MainPanelType::Friend, "SEND_FRIEND_POINT"},     {MainPanelType::TowerofDawn, "TOWER_CLEAR"},
    {MainPanelType::BlackSmith, "MAKE_ITEM"},         {MainPanelType::FriendRaid, "FRIEND_RAID_ENTER"},
};

// An event mission counts the deed of its type's name, and these besides.
constexpr std::pair<std::string_view, std::string_view> kEventMissionDeeds[] = {
    {"JOIN_RAID", "FRIEND_RAID_ENTER"},
    {"INFINITYTOWER_SWEEP", "TOWER_SWEEP"},
};

// One panel may stand for several deeds: a quest that leads to the Inventory counts an enchantment
// whether it succeeds or fails.
bool QuestCounts(const QuestProto& quest, std::string_view deed)
{
    return std::ranges::any_of(kQuestDeeds,
                               [&](const auto& pair) { return pair.first == quest.eQuickLink && pair.second == deed; });
}

// A mission of type JOIN_RAID, for instance, counts both a deed of that same name and
// FRIEND_RAID_ENTER.
bool EventMissionCounts(const EventMissionProto& mission, std::string_view deed)
{
    const std::string type = EnumName(mission.event_type);
    return type == deed || std::ranges::any_of(kEventMissionDeeds, [&](const auto& pair) {
               return pair.first == type && pair.second == deed;
           });
}

// Raises the step but never beyond the target: at 4 of 5, a count of 3 gives 5 and completes the
// record. A target of 0 is met at once. Completed and finished records are left alone, so a late
// deed cannot reopen a claimed one.
void Advance(Progress& progress, int count, int target)
{
    if (progress.Status != ProgressStatus::InProgress)
        return;
    progress.Step = std::min(progress.Step + count, std::max(target, 0));
    if (progress.Step >= target)
        progress.Status = ProgressStatus::Completed;
}

// A record for the first step of every chain that the player has none of; an account level counts from the level.
void AddChainHeads(Call& call)
{
    Missions& missions = call.Player().State<Missions>();
    // A row that no other row names as its next is the head of a chain. With 1 leading to 2 and 2
    // to 3, only 1 gets a record here; 2 and 3 are opened by claims. Existing records are skipped,
    // so calling this repeatedly resets nothing.
    std::set<int> followers;
    for (const auto& row : call.Tables.Achievements.Values())
        followers.insert(row->NextAchievementID);
    for (const auto& row : call.Tables.Achievements.Values())
    {
        if (followers.contains(row->ID) || missions.Achievements.contains(row->ID))
            continue;
        Progress head;
        // Levels gained before the record existed would otherwise be missing: at level 12, a head
        // that asks for 10 starts out completed.
        if (row->EventType == AchievementProto::AchievementEvent::ACCOUNT_LEVEL_UP)
            Advance(head, call.Player().Level, row->Count);
        missions.Achievements[row->ID] = head;
        missions.ChangedAchievements.insert(row->ID);
    }
    // Achievements and event missions are numbered in separate tables, so an id left over from the
    // first could hide a mission with the same number.
    followers.clear();
    for (const auto& row : call.Tables.EventMissions.Values())
        followers.insert(row->next_id);
    for (const auto& row : call.Tables.EventMissions.Values())
    {
        if (!followers.contains(row->ID) && !missions.EventMissions.contains(row->ID))
        {
            missions.EventMissions[row->ID] = {};
        }
    }
}

void CountDeed(Call& call, Deed deed)
{
    // Comes first so that a player's very first deed already finds records to count in.
    AddChainHeads(call);
    Missions& missions = call.Player().State<Missions>();
    for (auto& [id, progress] : missions.Achievements)
    {
        const auto row = call.Tables.Achievements.Find(id);
        // A record whose row has left the tables is skipped. The status is tested here as well as
        // in Advance, so that a record which cannot move is not reported as changed.
        if (row && EnumName(row->EventType) == deed.Name && progress.Status == ProgressStatus::InProgress)
        {
            Advance(progress, deed.Count, row->Count);
            missions.ChangedAchievements.insert(id);
        }
    }
    for (auto& [id, progress] : missions.Quests)
    {
        const auto row = call.Tables.Quests.Find(id);
        if (row && QuestCounts(*row, deed.Name) && progress.Status == ProgressStatus::InProgress)
        {
            Advance(progress, deed.Count, row->iCount);
            missions.ChangedQuests.insert(id);
        }
    }
    for (auto& [id, progress] : missions.EventMissions)
    {
        const auto row = call.Tables.EventMissions.Find(id);
        if (row && EventMissionCounts(*row, deed.Name) && progress.Status == ProgressStatus::InProgress)
        {
            Advance(progress, deed.Count, row->count);
        }
    }
}

// The quests of each period that has begun start over.
void ResetQuests(Call& call, NewDay day)
{
    Missions& missions = call.Player().State<Missions>();
    for (const auto& row : call.Tables.Quests.Values())
    {
        // This runs when a day begins, so daily quests are always due; weekly and monthly ones
        // wait for their flag.
        const bool due = row->eMainType == QuestMainType::DAILY ||
                         (row->eMainType == QuestMainType::WEEKLY && day.NewWeek) ||
                         (row->eMainType == QuestMainType::MONTHLY && day.NewMonth);
        // A quest the player has no record of is added whatever its period. For one that is due,
        // the fresh record replaces any status, so a claimed quest can be earned again.
        if (due || !missions.Quests.contains(row->ID))
        {
            missions.Quests[row->ID] = {};
            missions.ChangedQuests.insert(row->ID);
        }
    }
    AddChainHeads(call);
}

JsonObject Of(const Progress& progress)
{
    const auto status = EnumInfoOf<ProgressStatus>().FindValue(static_cast<int64_t>(progress.Status));
    return {{"status", std::string(status->WireName)}, {"progress", progress.Step}};
}

JsonObject OfMission(int id, const Progress& progress)
{
    JsonObject record = Of(progress);
    record["missionId"] = id;
    return record;
}

// Without a filter every record is written; with one, only the ids in it. ReportMissions uses the
// first form and ReportChanges the second.
JsonObject ById(const std::map<int, Progress>& records, const std::set<int>* only = nullptr)
{
    JsonObject wire;
    for (const auto& [id, progress] : records)
    {
        if (!only || only->contains(id))
            wire[ToText(id)] = Of(progress);
    }
    return wire;
}

JsonArray EventList(const Missions& missions)
{
    JsonArray list;
    for (const auto& [id, progress] : missions.EventMissions)
    {
        list.push_back(OfMission(id, progress));
    }
    return list;
}

// Sends the full state, not just the changes. Event missions are keyed by id here and repeat it as
// missionId, whereas EventList sends the same records as an array.
void ReportMissions(Call& call, JsonObject& state)
{
    AddChainHeads(call);
    const Missions& missions = call.Player().State<Missions>();
    state["achievements"] = ById(missions.Achievements);
    state["quests"] = ById(missions.Quests);
    JsonObject eventMissions;
    for (const auto& [id, progress] : missions.EventMissions)
        eventMissions[ToText(id)] = OfMission(id, progress);
    state["EventMissions"] = std::move(eventMissions);
}

// Every answer carries what it changed, added to what its route put there.
// Only a request that has read the missions can have changed them.
void ReportChanges(Call& call, JsonObject& answer)
{
    Missions* opened = call.Player().StateIfOpen<Missions>();
    if (!opened)
        return;
    Missions& missions = *opened;
    const auto add = [&](const char* key, const std::map<int, Progress>& records, std::set<int>& changed) {
        if (changed.empty())
            return;
        // Keeps an object that the route already put under this key and adds to it; anything else
        // there, including nothing, is replaced by an empty object.
        JsonObject& wire = answer[key].is_object() ? answer[key].as_object() : (answer[key] = JsonObject()).as_object();
        for (const auto& entry : ById(records, &changed))
            wire[entry.key()] = entry.value();
        // Emptied once reported, so the same change is not sent a second time.
        changed.clear();
    };
    add("achievements", missions.Achievements, missions.ChangedAchievements);
    add("quests", missions.Quests, missions.ChangedQuests);
}

// Only a completed record is claimed; it is then finished.
Progress& Claimed(std::map<int, Progress>& records, int id, const char* errorName)
{
    // A missing record, one still in progress and one already claimed all fail with the same
    // error. Marking it finished here is what makes a second claim fail.
    const auto found = records.find(id);
    Require(found != records.end() && found->second.Status == ProgressStatus::Completed, errorName);
    found->second.Status = ProgressStatus::Finished;
    return found->second;
}

JsonObject ClaimQuest(Call& call)
{
    Account& player = call.Player();
    Missions& missions = player.State<Missions>();
    const int id = call.Body["questId"].Int();
    const auto row = call.Tables.Quests.Find(id);
    Require(bool(row), "NotFoundQuest");
    // The record is marked before the reward is granted, so a quest that is not completed stops
    // here and pays nothing.
    Claimed(missions.Quests, id, "NotFoundQuest");
    missions.ChangedQuests.insert(id);
    player.Grant(row->eReward_Type, row->iReward_ID, row->iReward_Val);
    return Wire::WithMoney(player, {{"items", Wire::ChangedItems(player)}});
}

JsonObject ClaimAchievement(Call& call)
{
    Account& player = call.Player();
    Missions& missions = player.State<Missions>();
    const int id = call.Body["achievementId"].Int();
    const auto row = call.Tables.Achievements.Find(id);
    Require(bool(row), "NotFoundAchievement");
    // A copy, as the count it reached is needed below for the next step.
    const Progress claimed = Claimed(missions.Achievements, id, "NotFoundAchievement");
    missions.ChangedAchievements.insert(id);
    for (const auto& reward : row->Rewards)
        player.Grant(reward.Type, reward.ID, reward.Count);
    // The next step starts where this one ended.
    if (const auto next = call.Tables.Achievements.Find(row->NextAchievementID);
        next && !missions.Achievements.contains(next->ID))
    {
        // If this step ended at 10 and the next asks for 25, the next opens at 10 and in progress.
        // If the next asks for 10 or less, it opens already completed and can be claimed straight
        // away.
        Progress step{.Step = 0};
        Advance(step, claimed.Step, next->Count);
        missions.Achievements[next->ID] = step;
        missions.ChangedAchievements.insert(next->ID);
    }
    return Wire::WithMoney(player, {{"items", Wire::ChangedItems(player)},
                                    {"arenaPoint", player.Balance(Currency::ArenaPoint)},
                                    {"friendPoint", player.Balance(Currency::FriendPoint)}});
}

JsonObject EventMissionList(Call& call)
{
    AddChainHeads(call);
    return {{"eventList", EventList(call.Player().State<Missions>())}};
}

// The page merges no items, so the reward goes by mail.
JsonObject ClaimEventMission(Call& call)
{
    Account& player = call.Player();
    Missions& missions = player.State<Missions>();
    const int id = call.Body["missionId"].Int();
    const auto row = call.Tables.EventMissions.Find(id);
    Require(bool(row), "NotFoundEventTriggerId");
    const Progress claimed = Claimed(missions.EventMissions, id, "AlreadyEventTriggerReward");
    // A currency's reward names its item.
    player.State<Mailbox>().Deliver(
        {.Title = kTextEventMissionMail, .ItemId = row->reward_id, .Count = row->reward_val, .SentAt = call.Now});
    // Opened after the claim and before the list is built, so the answer already shows the next
    // step.
    if (const auto next = call.Tables.EventMissions.Find(row->next_id);
        next && !missions.EventMissions.contains(next->ID))
    {
        Progress step;
        Advance(step, claimed.Step, next->count);
        missions.EventMissions[next->ID] = step;
    }
    return {{"rewards", JsonArray()}, {"eventList", EventList(missions)}};
}

// A veteran reached its level long ago and took each level's reward on the way: the steps of the level chains that
// it has passed are claimed, and the chain stands at the first level still ahead.
void ClaimPassedLevels(Call& call)
{
    if (call.AccountPreset != Preset::Veteran)
        return;
    AddChainHeads(call);
    Missions& missions = call.Player().State<Missions>();
    // The ids are gathered first because the walk below adds records to the same map, and a loop
    // over it could run into them.
    std::vector<int> heads;
    for (const auto& [id, progress] : missions.Achievements)
        if (progress.Status == ProgressStatus::Completed)
            heads.push_back(id);
    for (const int id : heads)
    {
        auto row = call.Tables.Achievements.Find(id);
        // Completed achievements of other kinds are gathered too, but the event type ends their
        // walk at once, so their rewards stay claimable. The size of the table limits the number
        // of steps.
        for (int steps = 0; row && row->EventType == AchievementProto::AchievementEvent::ACCOUNT_LEVEL_UP &&
                            steps < static_cast<int>(call.Tables.Achievements.Values().size());
             ++steps)
        {
            Progress& step = missions.Achievements[row->ID];
            if (step.Status != ProgressStatus::Completed)
                break;
            // Finished without a grant. At level 30 with steps at 10, 20 and 40, the first two end
            // up finished and the third opens at 30, still in progress, which ends the walk.
            step.Status = ProgressStatus::Finished;
            row = call.Tables.Achievements.Find(row->NextAchievementID);
            if (row && !missions.Achievements.contains(row->ID))
            {
                Progress next;
                // Counts from the level itself and not from the step before, whose count stopped
                // at its own target.
                Advance(next, call.Player().Level, row->Count);
                missions.Achievements[row->ID] = next;
            }
        }
    }
}

// Each of these ties a function above to its moment or path. Deeds arrive from other routes, as
// when a change of name reports CHANGE_NICKNAME and CountDeed picks it up.
const OnNewAccount kVeteranLevels(ClaimPassedLevels);
const OnDeed kCount(CountDeed);
const OnNewDay kReset(ResetQuests);
const OnState kReport(ReportMissions);
const OnAnswer kReportChanges(ReportChanges);
const Route kClaimQuest("/quest/get", ClaimQuest);
const Route kClaimAchievement("/achievement/get", ClaimAchievement);
const Route kEventMissionList("/event/event_mission_list", EventMissionList);
const Route kClaimEventMission("/event/event_mission_reward", ClaimEventMission);
} // namespace
} // namespace DevServer
