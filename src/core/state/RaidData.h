/*
 * Holds one raid's state: its boss, who found it, when it expires and how the fight stands. The
 * fixed figures of the boss stay in the table, reached through `Proto`.
 */
#pragma once

#include "core/data/records/MonsterProto.h"
#include "core/text/SupportedCountry.h"
#include "engine/runtime/DateTime.h"

// One boss of a friend raid or a clan raid.
struct RaidData
{
    uint64_t RaidID = 0;
    int ProtoID = 0;
    DateTime ExpireTime;
    uint64_t FindUserID = 0;
    SupportedCountry FindUserNation{};
    std::string FindUserName;
    bool OpenToFriend = false;
    int JoinCount = 0;
    int MaxDamage = 0;
    bool CanRecvReward = false;
    int CurrentBossHp = 0;

    Shared<ProtoData::RaidProto> Proto() const;
    static void Describe(Members<RaidData>& m);
};
