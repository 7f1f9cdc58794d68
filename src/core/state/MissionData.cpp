/*
 * Ties JSON names to the progress records; only an event mission reads its id from the object
 * itself.
 */
#include "core/state/MissionData.h"

void AchievementData::Describe(Members<AchievementData>& m)
{
    m.Json("status", &AchievementData::Status).Json("progress", &AchievementData::ProgressStep);
}

void EventMissionData::Describe(Members<EventMissionData>& m)
{
    m.Json("missionId", &EventMissionData::Id)
        .Json("status", &EventMissionData::Status)
        .Json("progress", &EventMissionData::ProgressStep);
}
