/*
 * Ties a dispatch record to its JSON keys; the ids in List_ProtoID travel under "skinIds".
 */
#include "core/state/DispatchData.h"

void DispatchData::Describe(Members<DispatchData>& m)
{
    m.Json("ID", &DispatchData::ID)
        .Json("type", &DispatchData::Type)
        .Json("level", &DispatchData::Level)
        .Json("rewardTime", &DispatchData::RewardTime)
        .Json("skinIds", &DispatchData::List_ProtoID)
        .Json("startTime", &DispatchData::StartTime);
}
