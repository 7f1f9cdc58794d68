#pragma once

#include "engine/reflect/Members.h"

// The player's own standing in the colosseum. A rank of 0 is unranked.
struct ColosseumData
{
    int Grade = 0;
    int Exp = 0;
    int Win = 0;
    int Lose = 0;
    int Rank = 0;
    int WorldRank = 0;
    int FreeTicket = 0;
    std::string RewardQueue;
    int RewardedIndex = 0;

    static void Describe(Members<ColosseumData>& m);
};
