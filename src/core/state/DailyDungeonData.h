#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/OrderedMap.h"

// The player's standing in the three kinds of temple.
struct DailyDungeonData
{
    using Progress = OrderedMap<Enumerations::DayOfWeek, Enumerations::StageDifficulty>;

    // Entries made today.
    int TotalJobCount = 0;
    int TotalAttrCount = 0;
    int TotalPieceCount = 0;
    Enumerations::DayOfWeek DayOfWeek{};
    Progress JobProgress;
    Progress AttrProgress;
    Progress PieceProgress;

    // Free entries left today.
    int GetFreeCount(Enumerations::DailyDungeonType kind) const;
    int GetTotalCount(Enumerations::DailyDungeonType kind) const;
    // One above the hardest that is cleared.
    Enumerations::StageDifficulty GetAvailableDifficulty(Enumerations::DailyDungeonType kind,
                                                         Enumerations::DayOfWeek day) const;

    static void Describe(Members<DailyDungeonData>& m);
};
