#pragma once

#include "devserver/Call.h"

namespace ProtoData
{
struct StageProto;
}

// How soon after its start a battle can end in a win. A client that reports a win sooner did not fight it; a loss may
// come at once, as a player may give up.
namespace DevServer::BattleTime
{
// A stage of waves: the adventure, the tower and the temples.
TimeSpan Shortest(const Call& call, const ProtoData::StageProto& stage);
// A battle against a team, of that many rounds: the arena, the colosseum and the clan battles.
TimeSpan ShortestVersus(const Call& call, int rounds);
// A raid boss.
TimeSpan ShortestRaid(const Call& call);

// Refuses a win reported sooner than `shortest` after `startedAt`, on the server's clock.
void RequireFought(const Call& call, DateTime startedAt, TimeSpan shortest);
} // namespace DevServer::BattleTime
