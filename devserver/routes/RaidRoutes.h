#pragma once

#include "devserver/Call.h"

namespace ProtoData
{
struct StageProto;
struct StoreProto;
} // namespace ProtoData

namespace DevServer::FriendRaids
{
// After a stage won: by the boss's encounter rate, a raid boss for the player to fight, when the player has none alive.
// The boss as the answer's "findRaidInfo" names it, or nothing.
std::optional<JsonObject> Discover(Call& call, const ProtoData::StageProto& stage);
// A purchase of the raid point store, paid with friend raid points.
JsonObject BuyGoods(Call& call, const ProtoData::StoreProto& row);
} // namespace DevServer::FriendRaids
