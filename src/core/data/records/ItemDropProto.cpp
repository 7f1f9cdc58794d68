/*
 * Indexes the rows of a drop table by key, item and group, sharing each row between the indexes,
 * and ties its columns to the record.
 */
#include "core/data/records/ItemDropProto.h"

#include "core/data/records/References.h"

namespace ProtoData
{

ItemDropProtoSet::ItemDropProtoSet(const Rows& rows)
{
    // Group 0 is present but stays empty, so looking it up gives no rows instead of throwing. Rows
    // without a group are found by key or item.
    mGroupIdDictionary[0] = {};
    for (const auto& row : rows)
    {
        mIdToProtoDic.Add(row->Key, row);
        mItemIdDictionary[row->ItemID].push_back(row);
        if (row->DropID != 0)
            mGroupIdDictionary[row->DropID].push_back(row);
    }
}

void ItemDropProto::Describe(Members<ItemDropProto>& m)
{
    m.Column("Key", NAMED(Key));
    m.Column("DropID", NAMED(DropID));
    m.Column("Main_Type", NAMED(eMain_Type));
    m.Column("Reference_ID", NAMED(ItemID), To::Reward("Main_Type"));
    m.Column("Drop_Rate", NAMED(DropRate));
    m.Column("Drop_NumMin", NAMED(DropNumMin));
    m.Column("Drop_NumMax", NAMED(DropNumMax));
    m.Numbered("additional_info_{0}", 0, 3, NAMED(AdditionalInformations));
    m.Column("UserType", NAMED(UserType));
}

} // namespace ProtoData
