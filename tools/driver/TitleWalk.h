#pragma once

class Driver;

// Plays the title by real taps, as a guest in English, answering whichever first-run questions come.
namespace TitleWalk
{
// From wherever the logo or the title stands, until "Touch to start" shows.
void ToPrompt(Driver& player);
// On through the touch, until the next scene has loaded: the lobby, or a new account's first story battle.
void IntoGame(Driver& player);
} // namespace TitleWalk
