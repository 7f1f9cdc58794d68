#pragma once

#include "devserver/Call.h"

namespace ProtoData
{
struct StoreProto;
}

namespace DevServer
{
// The clan that the account belongs to, 0 for none; a pending request to join does not count.
uint64_t ClanOfMember(AccountStore& accounts, uint64_t accountId);
// A purchase of goods paid with clan points, as the shop's purchase route answers it.
JsonObject BuyClanGoods(Call& call, const ProtoData::StoreProto& row);
} // namespace DevServer
