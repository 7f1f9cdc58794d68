#pragma once

#include "core/data/enums/ItemEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

struct ItemProto;

// Something that the workshop can make.
struct RecipeProto
{
    struct ItemInfo
    {
        int ID = 0;
        int Count = 0;

        static void Describe(Members<ItemInfo>& m);
    };

    int ID = 0;
    Enumerations::MakeItemType ProductionType{};
    std::string sIconName;
    int Gold = 0;
    Enumerations::ItemTierType Grade{};
    std::vector<ItemInfo> NeedItems;
    int ResultItemId = 0;
    int ResultCount = 0;
    int Sort = 0;
    int MakeLimitCnt = 0; // Per day; below 1 there is no limit.
    int MakePercent = 0;

    Shared<ItemProto> ResultItem() const;

    static void Describe(Members<RecipeProto>& m);
};

} // namespace ProtoData
