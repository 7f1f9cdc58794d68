#pragma once

#include "devserver/Stored.h"
#include "devserver/account/AccountRecord.h"

namespace DevServer
{
// The teams that the arena, the colosseum and the clan war keep apart from the shared five.
struct VersusTeams
{
    static constexpr const char* kName = "versusTeams";

    std::map<int, Team> Arena;
    std::map<int, Team> Colosseum;
    std::optional<Team> ClanWar;
};
STORED(VersusTeams, Arena, Colosseum, ClanWar)
} // namespace DevServer
