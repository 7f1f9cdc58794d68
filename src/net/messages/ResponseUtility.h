#pragma once

#include "core/state/MissionData.h"
#include "engine/runtime/OrderedMap.h"

// Merges the changed quests, achievements and event missions that many answers carry. Nothing is ever removed.
namespace ResponseUtility
{
using QuestMap = OrderedMap<int, Shared<QuestData>>;
using AchievementMap = OrderedMap<int, Shared<AchievementData>>;
using EventMissionList = std::vector<Shared<EventMissionData>>;

void ApplyToUserData(const QuestMap& quests);
void ApplyToUserData(const AchievementMap& achievements);
void ApplyToUserData(const EventMissionList& missions);

// A record that was in progress has arrived as completed; the sliding banner announces it.
struct Completions
{
    static Completions& Instance();

    Event<int, const QuestData&> Quest;
    Event<int, const AchievementData&> Achievement;
    Event<int, const EventMissionData&> EventMission;
};
} // namespace ResponseUtility
