#pragma once

#include "core/data/Table.h"
#include "core/data/enums/ItemEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// One thing that a drop group can yield.
struct ItemDropProto
{
    int Key = 0;
    int DropID = 0; // The drop group, or 0 for none.
    Enumerations::RewardType eMain_Type{};
    int ItemID = 0; // A soul id when the row gives card pieces.
    float DropRate = 0;
    int DropNumMin = 0;
    int DropNumMax = 0;
    std::vector<std::string> AdditionalInformations;
    int UserType = 0; // 0 for everyone, 1 or 2 for holders of that monthly pass.

    static void Describe(Members<ItemDropProto>& m);
};

// A drop table, indexed by row key, by drop group and by item. A missing key throws std::out_of_range.
class ItemDropProtoSet
{
public:
    using Rows = std::vector<Shared<ItemDropProto>>;

    ItemDropProtoSet() = default;
    explicit ItemDropProtoSet(const Rows& rows);

    const Shared<ItemDropProto>& operator[](int key) const { return mIdToProtoDic[key]; }
    const Table<int, ItemDropProto>& Dictionary() const { return mIdToProtoDic; }
    bool HasGroup(int group) const { return mGroupIdDictionary.contains(group); }
    const Rows& GetWithGroupID(int group) const { return mGroupIdDictionary.at(group); }
    bool IsDropGroupExsistWithItemID(int itemId) const { return mItemIdDictionary.contains(itemId); }
    const Rows& GetWithItemID(int itemId) const { return mItemIdDictionary.at(itemId); }

private:
    Table<int, ItemDropProto> mIdToProtoDic;
    OrderedMap<int, Rows> mGroupIdDictionary;
    OrderedMap<int, Rows> mItemIdDictionary;
};

} // namespace ProtoData
