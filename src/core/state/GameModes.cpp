/*
 * Holds one entry per stage type, which Fill creates or extends and Of looks up, answering with a
 * shared default for a type without one.
 */
#include "core/state/GameModes.h"

#include "core/state/UserData.h"

#include <map>

namespace
{
// Filled as the program loads, from files whose order nobody decides.
std::map<Enumerations::StageType, GameMode>& Entries()
{
    // Built on first use, so it exists whichever file's Fill runs first.
    static std::map<Enumerations::StageType, GameMode> entries;
    return entries;
}
} // namespace

PartyMap& GameMode::TeamsOf(UserData& player) const
{
    return StoredTeams ? StoredTeams(player) : player.Parties;
}

bool GameModes::Fill(Enumerations::StageType type, void (*fill)(GameMode& mode))
{
    fill(Entries()[type]);
    return true;
}

const GameMode& GameModes::Of(Enumerations::StageType type)
{
    static const GameMode plain;
    const auto entry = Entries().find(type);
    return entry == Entries().end() ? plain : entry->second;
}
