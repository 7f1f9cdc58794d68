#pragma once

#include "core/data/enums/StoreEnums.h"
#include "devserver/Call.h"
#include "devserver/Route.h"

namespace ProtoData
{
struct PackageProto;
struct StoreBaseProto;
struct StoreProto;
} // namespace ProtoData

namespace DevServer
{
// Hands over a store row's soul or item: a soul comes whole the first time and as pieces after that. Answers the souls
// that are new, by id; goods of any other kind are refused.
JsonObject GrantSoulOrItem(Account& player, const ProtoData::StoreProto& row);

// The player's state's "stores", by goods id, which several features fill; made when absent.
JsonObject& StoresOf(JsonObject& state);

// A package paid for in money before the account's records begin, counted as the store counts a purchase: its contents
// at once, its mileage, and the rewards of the steps the mileage passes, collected long since.
void RecordPastPurchase(Account& player, const GameTables& tables, const ProtoData::PackageProto& package);

// Whether the player's state reports a purchase of that row, which is how the client knows what the player holds.
bool ReportsPurchase(Account& player, const ProtoData::StoreBaseProto& row);

// Whether the purchases of that kind are counted afresh from this day on.
bool Renews(Enumerations::StorePurchaseType type, NewDay day);
// Forgets what was bought, by store row, of the rows counted afresh from this day on and of rows that are gone.
void ForgetRenewed(Call& call, std::map<int, int>& bought, NewDay day);
} // namespace DevServer
