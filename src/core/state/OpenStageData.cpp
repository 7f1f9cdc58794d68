/*
 * Answers questions about a stage's stars from the bits in `StarCount`, and ties stage progress
 * and drop limits to JSON.
 */
#include "core/state/OpenStageData.h"

#include "core/state/DataManager.h"

Shared<ProtoData::StageProto> OpenStageData::Proto() const
{
    return DataManager::Stages()[ID];
}

std::vector<int> OpenStageData::GetStarEnableList() const
{
    constexpr int kStars = 3;
    std::vector<int> indexes;
    for (int index = 0; index < kStars; ++index)
    {
        // The shift binds before the `&`. A `StarCount` of 5 has bits 1 and 4 set, which gives
        // indexes 0 and 2.
        if (StarCount & 1 << index)
            indexes.push_back(index);
    }
    return indexes;
}

bool OpenStageData::OnAutoButtonAndSweep() const
{
    // The stars needed equal the number of values in the stage's sweep row: with three values, a
    // `StarCount` of 7 passes and 5 does not.
    return GetStarEnableCount() >= std::ssize(DataManager::Sweeps()[ID]->Values);
}

void OpenStageData::Describe(Members<OpenStageData>& m)
{
    m.Json("stageId", &OpenStageData::ID)
        .Json("limitCount", &OpenStageData::LimitCount)
        .Json("isCleared", &OpenStageData::IsCleared)
        .Json("starCount", &OpenStageData::StarCount)
        .Json("sweepCount", &OpenStageData::SweepCount)
        .Json("recvPieceCount", &OpenStageData::ReceivePieceCnt);
}

void MonthDropLimitInfo::Describe(Members<MonthDropLimitInfo>& m)
{
    m.Json("maxLimit", &MonthDropLimitInfo::MaxLimitCnt)
        .Json("dropCount", &MonthDropLimitInfo::DropCnt)
        .Json("updatedAt", &MonthDropLimitInfo::UpdateTime)
        .Json("vipItem", &MonthDropLimitInfo::vipType);
}
