#pragma once

#include "tools/driver/Launch.h"
#include "tools/driver/TitleWalk.h"

#include <gmock/gmock.h>

// The whole game, just started on an empty profile as for a player: the logo is coming up.
class JourneyFixture : public testing::Test
{
protected:
    explicit JourneyFixture(std::string account = "veteran");

    // Through the title by real taps. The veteran arrives in the lobby, where its start-up popups may be opening; a new
    // account arrives in the first story battle.
    void StartGame() { TitleWalk::IntoGame(Player); }
    // Quits, and starts again on the same profile. Statics outlast it, as the process is the same.
    void Relaunch();
    // How many of the server's latest game requests went to that path.
    int RequestsTo(std::string_view path);
    void Shot(std::string_view name);
    // At the three shapes; see `TakeShots`.
    void Shots(std::string_view name);

    Launch Game;
    Driver& Player = Game.Player();
};
