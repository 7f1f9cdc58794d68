/*
 * Reads a pass's extra rewards, keyed by numbers as text; `mItemType` has no JSON name here, so
 * reading leaves it alone.
 */
#include "core/state/MonthRewardType.h"

void MonthRewardItemInfo::Describe(Members<MonthRewardItemInfo>& m)
{
    m.Json("proto_id", &MonthRewardItemInfo::ProtoId)
        .Json("count", &MonthRewardItemInfo::Count)
        .Json("Id", &MonthRewardItemInfo::Id);
}

void MonthRewardType::Describe(Members<MonthRewardType>& m)
{
    m.Json("1", &MonthRewardType::GoldArr)
        .Json("2", &MonthRewardType::GemArr)
        .Json("4", &MonthRewardType::MonthRewardIItems);
}
