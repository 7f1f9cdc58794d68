#pragma once

#include "core/data/enums/ContentEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

struct DispatchData;

namespace ProtoData
{

// An errand that souls can be sent on.
struct DispatchProto
{
    struct ItemInfo
    {
        int ItemProtoID = 0;
        int Percent = 0;
        int Count = 0;

        static void Describe(Members<ItemInfo>& m);
    };

    int ID = 0;
    Enumerations::DispatchType Type{};
    std::string ResourcesName;
    int Name = 0;
    int Level = 0;
    int UseGold = 0;
    int NeedAccountLevel = 0;
    int TimeHour = 0;
    int GetExp = 0;
    int BattlePoint = 0;
    int ImmediateClearGem = 0;
    std::vector<ItemInfo> ItemInfos;
    int ImmediateLimitCount = 0;
    std::string LockType;
    int SoulLimitLev = 0;
    Shared<DispatchData> Data;   // Attached while the dispatch runs.
    std::vector<int> SoulProtos; // Attached by the dispatch board.

    bool IsLock() const { return LockType == "LOCK"; }

    static void Describe(Members<DispatchProto>& m);
};

} // namespace ProtoData
