#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Driver;

// Plays at random from a seed: taps (mostly on what would take them, the least tapped likeliest), drags, back presses,
// typed texts, pauses and focus changes. Throws a `DriveError`, naming the seed and the last actions by number, after
// the first action during which an error went uncaught, or after which "Key not Found" shows, or when nothing has taken
// input for a minute of game time outside a battle, or when the program has quit. It never says yes to the game's
// question whether to quit, so that every action plays against a running game. With `faults`, now and then one of the
// recent requests' paths fails once at the embedded server. The same seed on a fresh profile and at the same `--clock`
// plays the same actions.
namespace Monkey
{
struct Visits
{
    // In the order of their first visit.
    std::vector<std::string> Scenes;
    // How many actions ended with each window on top, or with the scene's name where none was.
    std::map<std::string, int> Windows;
    // Actions after which the program was still running: all of them, as the monkey fails when it has quit.
    int Played = 0;
    // How many actions answered the game's question whether to quit, with no.
    int QuitsDeclined = 0;
};

Visits Play(Driver& driver, int actions, std::uint64_t seed, bool faults = false);
} // namespace Monkey
