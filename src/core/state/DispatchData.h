#pragma once

#include "core/data/enums/ContentEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"

// One running dispatch. Its reward time is in minutes.
struct DispatchData
{
    int ID = 0;
    Enumerations::DispatchType Type{};
    int Level = 0;
    int RewardTime = 0;
    std::vector<int> List_ProtoID;
    DateTime StartTime;

    // By the server's clock, and so defined in net/.
    TimeSpan ProcessTime() const;
    TimeSpan RemainTime() const { return TimeSpan::FromMinutes(RewardTime) - ProcessTime(); }
    static void Describe(Members<DispatchData>& m);
};
