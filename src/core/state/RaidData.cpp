/*
 * Looks up a raid boss's table row and ties the JSON names of a raid to its members.
 */
#include "core/state/RaidData.h"

#include "core/state/DataManager.h"

Shared<ProtoData::RaidProto> RaidData::Proto() const
{
    return DataManager::Raids()[ProtoID];
}

// `raidId` names this one raid, while `raidBossId` fills `ProtoID`, the key that `Proto` looks up.
void RaidData::Describe(Members<RaidData>& m)
{
    m.Json("raidId", &RaidData::RaidID)
        .Json("raidBossId", &RaidData::ProtoID)
        .Json("expireAt", &RaidData::ExpireTime)
        .Json("findUser", &RaidData::FindUserID)
        .Json("findUserNationId", &RaidData::FindUserNation)
        .Json("findName", &RaidData::FindUserName)
        .Json("openToFriend", &RaidData::OpenToFriend)
        .Json("joinCount", &RaidData::JoinCount)
        .Json("maxDamage", &RaidData::MaxDamage)
        .Json("canRecvReward", &RaidData::CanRecvReward)
        .Json("bossHp", &RaidData::CurrentBossHp);
}
