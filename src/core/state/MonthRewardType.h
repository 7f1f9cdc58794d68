#pragma once

#include "engine/reflect/Members.h"

// An extra item of a monthly pass. The stage result fills in the kind of pass, `mItemType`.
struct MonthRewardItemInfo
{
    uint64_t ProtoId = 0;
    int Count = 0;
    uint64_t Id = 0;
    int mItemType = 0;

    static void Describe(Members<MonthRewardItemInfo>& m);
};

// The extra rewards of one kind of monthly pass. Answers list them by kind, and kind 0 is none.
struct MonthRewardType
{
    int GoldArr = 0;
    int GemArr = 0;
    std::vector<Shared<MonthRewardItemInfo>> MonthRewardIItems;

    static void Describe(Members<MonthRewardType>& m);
};
