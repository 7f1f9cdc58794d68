#pragma once

class Launch;

// Goes to the lobby without the title. The game must be logged in.
namespace LobbyLaunch
{
// Returns once the lobby has finished its start-up and takes taps, unless the day's popups are wanted.
void Enter(Launch& game, bool withDailyPopups = false);
} // namespace LobbyLaunch
