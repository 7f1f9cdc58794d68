#pragma once

#include "core/state/RaidData.h"
#include "engine/drive/Driver.h"
#include "tools/driver/OtherPlayer.h"

#include <string>

// Steps that several journeys take to reach a mode's state.
namespace ModeSteps
{
// Wins the stage straight through the requests, as though it had been fought, until the server's dice uncover a boss
// of the friends' raids; null when sixty wins find none.
Shared<RaidData> FindRaid(Driver& player, int stageId);
// Wins the tower's floors below that one straight through the requests, as though they had been fought.
void ClimbTo(Driver& player, int floor);
// The other player founds a clan of that name, which the game's player, in the lobby, finds and joins by taps; the
// founder then hands it over, so that the player is its master.
void JoinFoundedClan(Launch& game, OtherPlayer::Session& founder, const std::string& name);
// In the arena's window, with the team that the arena opened with: a battle against any nation starts. Returns once the
// versus screen has gone.
void StartRandomArenaBattle(Driver& player);
// On the dispatch board, opens the first site's team and taps up to three listed souls that are neither in a team nor
// away; answers how many it tapped. The team popup stays open.
int PickDispatchTeam(Driver& player);
// From the lobby, by taps: today's temple of that kind ("Piece", "Class" or "Attribute") on the difficulty that the
// preparation offers, won at once by felling the enemies as the battle begins. Returns as they fall.
void WinTodaysTemple(Driver& player, const std::string& kind);
// In a battle that has begun: the enemies fall as soon as they stand in it.
void FellTheEnemies(Driver& player);
} // namespace ModeSteps
