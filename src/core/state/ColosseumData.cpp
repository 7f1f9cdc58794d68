/*
 * Pairs the colosseum standing with its JSON keys; rewardQueue stays text that is not parsed here,
 * and rewardedIdx fills RewardedIndex.
 */
#include "core/state/ColosseumData.h"

void ColosseumData::Describe(Members<ColosseumData>& m)
{
    m.Json("grade", &ColosseumData::Grade)
        .Json("exp", &ColosseumData::Exp)
        .Json("win", &ColosseumData::Win)
        .Json("lose", &ColosseumData::Lose)
        .Json("rank", &ColosseumData::Rank)
        .Json("worldRank", &ColosseumData::WorldRank)
        .Json("freeTicket", &ColosseumData::FreeTicket)
        .Json("rewardQueue", &ColosseumData::RewardQueue)
        .Json("rewardedIdx", &ColosseumData::RewardedIndex);
}
