// The teams of the modes that do not fight with the five shared teams.

#include "core/state/GameModes.h"
#include "core/state/UserData.h"
#include "souls/team/TeamSettingPanel.h"

using Enumerations::StageType;

namespace
{
constexpr int kColosseumTeams = 3;

// The constant exists for its initialiser: setting it up during static initialisation calls
// GameModes::Fill, which takes the lambda that writes this mode's fields. The two below work
// alike.
const bool kArena = GameModes::Fill(StageType::ARENA, [](GameMode& mode) {
    mode.TeamCount = 1;
    mode.StoredTeams = [](UserData& player) -> PartyMap& { return player.ArenaParties; };
    mode.TakesDispatchedSouls = true;
    mode.PartyType = "ARENA";
});

const bool kColosseum = GameModes::Fill(StageType::COLOSSEUM, [](GameMode& mode) {
    mode.TeamCount = kColosseumTeams;
    mode.StoredTeams = [](UserData& player) -> PartyMap& { return player.ColosseumParties; };
    mode.TakesDispatchedSouls = true;
    // A soul may stand in one of the three teams, so TeamSettingPanel passes the souls of the
    // other two to its list as excluded.
    mode.SoulInOneTeamOnly = true;
    mode.SaveTeams = &TeamSettingPanel::SaveColosseumPartyToServer;
});

const bool kClanWar = GameModes::Fill(StageType::CLANBATTLE, [](GameMode& mode) {
    mode.TeamCount = 1;
    mode.StoredTeams = [](UserData& player) -> PartyMap& { return player.ClanParties; };
    mode.SoleTeamKey = "1";
    mode.SaveTeams = &TeamSettingPanel::ClanPartySave;
});
} // namespace
