/*
 * Ties the columns of the dispatch table to its record, with the numbered reward columns gathered
 * into a list of ItemInfo. Data and SoulProtos have no column here, since they are attached at run
 * time.
 */
#include "core/data/records/DispatchProto.h"

#include "core/data/records/References.h"

namespace ProtoData
{

void DispatchProto::ItemInfo::Describe(Members<ItemInfo>& m)
{
    // {0} stands for the number of the reward, so the first entry reads get_item1, percent1 and
    // count1.
    m.Column("get_item{0}", NAMED(ItemProtoID), To::Row("item"));
    m.Column("percent{0}", NAMED(Percent));
    m.Column("count{0}", NAMED(Count));
}

void DispatchProto::Describe(Members<DispatchProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("type", NAMED(Type));
    m.Column("image_resource", NAMED(ResourcesName), To::Pictures("interface_bg _s _m"));
    m.Column("name", NAMED(Name), To::Text());
    m.Column("floor", NAMED(Level));
    m.Column("use_gold", NAMED(UseGold));
    m.Column("account_level", NAMED(NeedAccountLevel));
    m.Column("dispatch_time", NAMED(TimeHour));
    m.Column("get_exp", NAMED(GetExp));
    m.Column("use_bp", NAMED(BattlePoint));
    m.Column("use_gem", NAMED(ImmediateClearGem));
    m.Nested(1, 3, NAMED(ItemInfos));
    m.Column("limit_gem_count", NAMED(ImmediateLimitCount));
    m.Column("dispatch_locked", NAMED(LockType));
    m.Column("soul_lv", NAMED(SoulLimitLev));
}

} // namespace ProtoData
