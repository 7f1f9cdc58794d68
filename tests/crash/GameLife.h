#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// One run of the whole game on a kept profile, in a process of its own that may be killed at any moment. It starts as a
// player does (through the patch and the title into the game), checks that nothing the earlier runs kept is lost, and
// then saves settings and earns rewards until it is killed.
//
// It tells the process that watches it where it stands, a line at a time, on a pipe:
//   "patch"             the start, and with it the patch, is about to begin
//   "started SCENE"     the title is behind it
//   "fault TEXT"        something kept was lost, or the start failed
//   "checked"           the checks are done
//   "saving"            the saves and rewards begin
//   "saved N"           a round of saves and a reward are done, after N writes to the databases since "saving"
// What it saved and was granted goes to the journal before and after each step, so that the next run knows what to
// find. Journal lines are whole even when the process dies, as each is one write.
//   "want NAME VALUE"   a setting is about to be stored with that value
//   "kept"              the settings wanted since the last "kept" are stored
//   "gold N"            the server granted a reward and answered that the balance is N
namespace GameLife
{
struct Plan
{
    int Round = 0;
    uint64_t Seed = 1;
    std::filesystem::path Journal;
    // Stops after the checks instead of saving.
    bool CheckOnly = false;
    // Once saving, dies just before this write to a database; 0 waits to be killed.
    int DieAtWrite = 0;
    // Dies just before the start puts this downloaded bundle in the cache; 0 lets them all in.
    int DieAtBundle = 0;
};

// Never returns: ends the process, successfully when it stopped of its own accord.
[[noreturn]] void Live(const Plan& plan, int reportFd);
} // namespace GameLife
