/*
 * Holds the progress records of achievements, quests and event missions, each a status with a
 * step.
 */
#pragma once

#include "core/data/enums/ContentEnums.h"
#include "engine/reflect/Members.h"

// The player's progress in one achievement.
struct AchievementData
{
    Enumerations::ProgressStatus Status{};
    int ProgressStep = 0;

    static void Describe(Members<AchievementData>& m);
};

// Adds no members, but keeps quests a distinct type.
struct QuestData : AchievementData
{
};

struct EventMissionData
{
    int Id = 0;
    Enumerations::ProgressStatus Status{};
    int ProgressStep = 0;

    static void Describe(Members<EventMissionData>& m);
};
