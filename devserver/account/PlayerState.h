#pragma once

#include "devserver/Call.h"

// The player's state as a whole.
namespace DevServer::PlayerState
{
// Runs the daily reset, if it is due.
void StartDay(Call& call);
// Everything but the souls and items: what the load and the daily init both carry.
JsonObject Counters(Call& call);
JsonObject Whole(Call& call);
} // namespace DevServer::PlayerState
