#pragma once

#include "core/data/enums/ItemEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// One account level.
struct AccountStatProto
{
    int Level = 0;
    int Exp = 0; // Needed to reach the next level.
    int MaxBattlePoint = 0;
    std::vector<int> RewardId;
    std::vector<int> RewardCnt;

    static void Describe(Members<AccountStatProto>& m);
};

// One day of the login rewards.
struct DailyRewardProto
{
    int ID = 0;
    Enumerations::RewardType Type{};
    int PROTO_ID = 0;
    int COUNT = 0;
    int Effect = 0;

    bool IsEffect() const { return Effect == 1; }

    static void Describe(Members<DailyRewardProto>& m);
};

} // namespace ProtoData
