/*
 * Ties the JSON names of a ranking row to its members; `grade` and `arenaGrade` are separate
 * figures and must not be swapped.
 */
#include "core/state/RaidRankData.h"

void RaidRankData::Describe(Members<RaidRankData>& m)
{
    m.Json("userId", &RaidRankData::UserID)
        .Json("rank", &RaidRankData::Rank)
        .Json("point", &RaidRankData::Point)
        .Json("name", &RaidRankData::UserName)
        .Json("nationId", &RaidRankData::Nation)
        .Json("level", &RaidRankData::Level)
        .Json("grade", &RaidRankData::Grade)
        .Json("arenaGrade", &RaidRankData::ArenaGrade)
        .Json("clearTime", &RaidRankData::ClearTime);
}
