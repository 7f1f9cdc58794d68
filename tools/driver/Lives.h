#pragma once

#include "tools/driver/Launch.h"

#include <functional>
#include <iosfwd>

// Plays a script over one or more runs of the game on one profile. A line `restart` ends a run through the game's own
// quit, `restart killed` ends it as a crash does, and the next run starts the program afresh as a player does. Each
// run is a process of its own, so that nothing of the one before lives on but what it stored; the clock goes on from
// where the run before left it.
namespace Lives
{
// Whether the script has more than one run.
bool Restarts(std::string_view script);

struct Plan
{
    // Its profile must be set, as every run shares it.
    LaunchOptions Options;
    // How the first run starts; the ones after it start as a player does.
    std::function<void(Launch&)> FirstStart = [](Launch& game) { game.Play(); };
};

// Must be called before anything opens the profile's files. Gives false, having said why on `errors`, when a run failed
// or ended otherwise than its script says.
bool Play(const Plan& plan, std::string_view script, std::ostream& output, std::ostream& errors);
} // namespace Lives
