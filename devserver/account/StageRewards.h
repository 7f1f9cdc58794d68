#pragma once

#include "devserver/Call.h"

namespace ProtoData
{
struct StageProto;
}

// What clearing a stage gives, whether it was fought or swept.
namespace DevServer::StageRewards
{
// The player's team of that number, which must hold a soul.
const Team& RequireTeam(Account& player, int teamNumber);

// One clear's drops, gold and experience.
void Grant(Call& call, const ProtoData::StageProto& stage, const Team& team);

// The souls not owned that the pieces granted so far in this request have brought, by id, as answers carry them.
JsonObject CompletedSouls(Account& player);

// The members that every such answer has: the account's figures, the team's souls and what this request has granted.
JsonObject Earnings(Account& player, const Team& team);

// By soul id, the experience that each of the team got from that many clears.
JsonObject SoulExp(const ProtoData::StageProto& stage, const Team& team, int clears);
} // namespace DevServer::StageRewards
