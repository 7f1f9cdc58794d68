/*
 * Maps the columns of a recipe row to RecipeProto and looks up the item that a recipe makes.
 */
#include "core/data/records/RecipeProto.h"

#include "core/data/GameTables.h"
#include "core/data/records/References.h"

namespace ProtoData
{

Shared<ItemProto> RecipeProto::ResultItem() const
{
    // The recipe keeps only the id, and the item is looked up in the current tables on each call.
    return GameTables::Current().Items[ResultItemId];
}

void RecipeProto::ItemInfo::Describe(Members<ItemInfo>& m)
{
    m.Column("material{0:d2}_id", NAMED(ID), To::Row("item"));
    m.Column("material{0:d2}_cnt", NAMED(Count));
}

void RecipeProto::Describe(Members<RecipeProto>& m)
{
    m.Column("id", NAMED(ID));
    m.Column("craft_type", NAMED(ProductionType));
    m.Column("icon_name", NAMED(sIconName), To::Sprite());
    m.Column("craft_gold", NAMED(Gold));
    m.Column("grade", NAMED(Grade));
    // The slot number goes into the ItemInfo column names, so slot 1 is material01_id with
    // material01_cnt.
    m.Nested(1, 4, NAMED(NeedItems));
    m.Column("craft_item", NAMED(ResultItemId), To::Row("item"));
    m.Column("craft_cnt", NAMED(ResultCount));
    m.Column("sort", NAMED(Sort));
    m.Column("dailylimit_cnt", NAMED(MakeLimitCnt));
    m.Column("craft_percent", NAMED(MakePercent));
}

} // namespace ProtoData
