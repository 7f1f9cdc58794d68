#pragma once

#include "core/text/SupportedCountry.h"
#include "engine/reflect/Members.h"

// One row of a raid ranking. A rank of 0 is unranked.
struct RaidRankData
{
    uint64_t UserID = 0;
    int Rank = 0;
    int Point = 0;
    std::string UserName;
    SupportedCountry Nation{};
    int Level = 0;
    int Grade = 0;
    int ArenaGrade = 0;
    int ClearTime = 0;

    static void Describe(Members<RaidRankData>& m);
};
