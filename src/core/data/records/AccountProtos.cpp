/*
 * Ties the table columns for account levels and login rewards to the members of their records, and
 * marks which columns hold ids of other rows.
 */
#include "core/data/records/AccountProtos.h"

#include "core/data/records/References.h"

namespace ProtoData
{

void AccountStatProto::Describe(Members<AccountStatProto>& m)
{
    m.Column("LEVEL", NAMED(Level));
    m.Column("Exp", NAMED(Exp));
    m.Column("MAX_BP", NAMED(MaxBattlePoint));
    m.Split("REWARD1_ID", NAMED(RewardId), To::Row("item"));
    m.Split("REWARD1_COUNT", NAMED(RewardCnt));
}

void DailyRewardProto::Describe(Members<DailyRewardProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("MAINTYPE", NAMED(Type));
    // The reference is given MAINTYPE because the kind of reward decides what the id means.
    m.Column("PROTO_ID", NAMED(PROTO_ID), To::Reward("MAINTYPE"));
    m.Column("COUNT", NAMED(COUNT));
    m.Column("EFFECT", NAMED(Effect));
}

} // namespace ProtoData
