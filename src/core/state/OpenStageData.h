#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"

namespace ProtoData
{
struct StageProto;
}

// The player's progress in one stage that is open to them.
struct OpenStageData
{
    enum class StageClearStarCondition
    {
        None = 0,
        First = 1,
        Second = 2,
        Third = 4
    };

    int ID = 0;
    int LimitCount = 0;
    bool IsCleared = false;
    // A set of `StageClearStarCondition` bits.
    int StarCount = 0;
    // Sweeps left.
    int SweepCount = 0;
    // Card pieces received here today.
    int ReceivePieceCnt = 0;

    Shared<ProtoData::StageProto> Proto() const;
    // The indexes of the stars won, ascending.
    std::vector<int> GetStarEnableList() const;
    int GetStarEnableCount() const { return static_cast<int>(GetStarEnableList().size()); }
    bool IsSweep() const { return GetStarEnableCount() > 0; }
    // Every star is won, which allows sweeping and automatic battle.
    bool OnAutoButtonAndSweep() const;

    static void Describe(Members<OpenStageData>& m);
};

// One row of the stage-clear answer.
struct StageClearList : OpenStageData
{
};

// How much of a limited item has dropped in the current period.
struct MonthDropLimitInfo
{
    int MaxLimitCnt = 0;
    int DropCnt = 0;
    DateTime UpdateTime;
    // 1 or 2 for a drop of a monthly pass; anything else is an event's.
    int vipType = 0;

    static void Describe(Members<MonthDropLimitInfo>& m);
};
