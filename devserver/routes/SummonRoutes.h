#pragma once

#include "devserver/Call.h"

namespace ProtoData
{
struct StoreProto;
}

namespace DevServer
{
// Whether the row is a summon, which `BuySummon` sells.
bool IsSummon(const ProtoData::StoreProto& row);
// A summon, as the shop's purchase route answers it.
JsonObject BuySummon(Call& call, const ProtoData::StoreProto& row);
// The balances and free summons that every purchase answer carries, beside its own members.
JsonObject PurchaseBalances(Call& call, JsonObject others);
} // namespace DevServer
