/*
 * Answers questions about a daily dungeon by its kind: free entries, total count and the
 * difficulty open on a weekday. Free entries come from the user's data, the rest from this record.
 */
#include "core/state/DailyDungeonData.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using Enumerations::DailyDungeonType;

namespace
{
// All three values share one type, so swapped arguments would still compile; keep the order piece,
// job, attribute. Another kind gives an empty T, such as 0 for a count.
template <class T>
T ByKind(DailyDungeonType kind, const T& piece, const T& job, const T& attribute)
{
    switch (kind)
    {
    case DailyDungeonType::Piece: return piece;
    case DailyDungeonType::Class: return job;
    case DailyDungeonType::Attribute: return attribute;
    default: return {};
    }
}
} // namespace

int DailyDungeonData::GetFreeCount(DailyDungeonType kind) const
{
    const Shared<GachaDailyLimitInfo> limits = DataManager::UserData()->GachaDailyDungeonInfo;
    // Without limit data the answer is 0, as if no free entries were left.
    return limits ? ByKind(kind, limits->TemplePieceRemainCnt, limits->TempleJobRemainCnt, limits->TempleAttrRemainCnt)
                  : 0;
}

int DailyDungeonData::GetTotalCount(DailyDungeonType kind) const
{
    return ByKind(kind, TotalPieceCount, TotalJobCount, TotalAttrCount);
}

Enumerations::StageDifficulty DailyDungeonData::GetAvailableDifficulty(DailyDungeonType kind,
                                                                       Enumerations::DayOfWeek day) const
{
    const auto cleared = ValueOr(ByKind(kind, PieceProgress, JobProgress, AttrProgress), day);
    // The stored progress is the difficulty already cleared, and the next one up is open: a stored
    // value of 2 gives 3.
    return static_cast<Enumerations::StageDifficulty>(static_cast<int>(cleared) + 1);
}

void DailyDungeonData::Describe(Members<DailyDungeonData>& m)
{
    m.Json("totalJobCount", &DailyDungeonData::TotalJobCount)
        .Json("totalAttrCount", &DailyDungeonData::TotalAttrCount)
        .Json("totalPieceCount", &DailyDungeonData::TotalPieceCount)
        .Json("dayOfWeek", &DailyDungeonData::DayOfWeek)
        .Json("jobProgress", &DailyDungeonData::JobProgress)
        .Json("attrProgress", &DailyDungeonData::AttrProgress)
        .Json("pieceProgress", &DailyDungeonData::PieceProgress);
}
