/*
 * Merges changed quests, achievements and event missions into the player's stored maps and
 * announces those just completed. The three overloads feed one Merge, which compares the stored
 * record with the incoming one, raises the matching Completions event and then stores the new
 * record.
 */
#include "net/messages/ResponseUtility.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"

namespace
{
template <class Record>
void Merge(OrderedMap<int, Shared<Record>>& stored, int id, const Shared<Record>& incoming,
           const Event<int, const Record&>& completed)
{
    using enum Enumerations::ProgressStatus;
    if (!incoming)
        return;
    // Only the step from InProgress to Completed is announced. A record first seen as Completed,
    // or sent as Completed again, is stored silently. The event fires before the store below, so a
    // listener still finds the old record in the map.
    if (const Shared<Record> before = ValueOr(stored, id);
        before && before->Status == InProgress && incoming->Status == Completed)
        completed(id, *incoming);
    stored[id] = incoming;
}
} // namespace

void ResponseUtility::ApplyToUserData(const QuestMap& quests)
{
    QuestMap& stored = DataManager::UserData()->Quests;
    for (const auto& [id, quest] : quests)
    {
        // An id that is neither stored already nor in the quest table is dropped.
        if (stored.contains(id) || DataManager::Quests().ContainsKey(id))
            Merge(stored, id, quest, Completions::Instance().Quest);
    }
}

void ResponseUtility::ApplyToUserData(const AchievementMap& achievements)
{
    for (const auto& [id, achievement] : achievements)
        Merge(DataManager::UserData()->Achievements, id, achievement, Completions::Instance().Achievement);
}

void ResponseUtility::ApplyToUserData(const EventMissionList& missions)
{
    for (const Shared<EventMissionData>& mission : missions)
    {
        if (mission)
            Merge(DataManager::UserData()->EventMissions, mission->Id, mission, Completions::Instance().EventMission);
    }
}

ResponseUtility::Completions& ResponseUtility::Completions::Instance()
{
    static Completions instance;
    return instance;
}
