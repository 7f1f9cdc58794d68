/*
 * Binds the fields of the arena standing to their JSON keys.
 */
#include "core/state/ArenaData.h"

void ArenaData::Describe(Members<ArenaData>& m)
{
    // The keys are spelled out because many differ from the member names: `initAt` fills
    // RefreshTime and `rewardedIdx` fills RewardedIndex. A member can be renamed freely, but a key
    // has to match the data.
    m.Json("exp", &ArenaData::Exp)
        .Json("grade", &ArenaData::Grade)
        .Json("win", &ArenaData::Wins)
        .Json("lose", &ArenaData::Loses)
        .Json("draw", &ArenaData::Draws)
        .Json("winRecord", &ArenaData::WinRecord)
        .Json("loseRecord", &ArenaData::LoseRecord)
        .Json("totalWin", &ArenaData::TotalWins)
        .Json("totalLose", &ArenaData::TotalLoses)
        .Json("totalDraw", &ArenaData::TotalDraws)
        .Json("getPoint", &ArenaData::GetPoint)
        .Json("rank", &ArenaData::Rank)
        .Json("worldRank", &ArenaData::WorldRank)
        .Json("initAt", &ArenaData::RefreshTime)
        .Json("freeTicket", &ArenaData::FreeTicket)
        .Json("rewardQueue", &ArenaData::RewardQueue)
        .Json("rewardedIdx", &ArenaData::RewardedIndex);
}
