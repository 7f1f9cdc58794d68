#pragma once

#include "engine/runtime/Shared.h"
#include "tools/driver/Launch.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

// The whole game in a profile of its own, which goes with it.
class BattleGroup;

class BenchGame
{
public:
    explicit BenchGame(std::string account = "veteran");
    ~BenchGame();

    Launch& Game() { return *mGame; }
    Driver& Player() { return mGame->Player(); }

    // Logs in and waits in the lobby until it is at rest, with none of the day's popups.
    void EnterLobby();
    // The same by real taps from the logo on, and with whatever the day brings closed. Shown, the game has its graphics
    // context from the first frame, as on a screen, though it draws only the frames that are asked for.
    void EnterLobbyThroughTitle(bool shown = false);
    // From the lobby, through the real scene change; returns once the battle screen is ready.
    void StartStage(int stageId);
    // The crowded wave of a stage, where all use their skills and nobody falls. Logs in if need be.
    Shared<BattleGroup> StartSwarm();
    // Makes everyone in the battle endless, so that it lasts.
    static void KeepStanding();
    // As the battle screen does when a battle is over.
    void ReturnToLobby();
    // Changes to the battle scene on the battle set up for it, times the battle to its end and goes back to the lobby;
    // the battle's own seconds. Called with the timing paused, and leaves it paused.
    double FightTimed(benchmark::State& state);
    // A battle benchmark's figures: the battle seconds of an iteration, and how many times real time they ran.
    static void ReportBattleSeconds(benchmark::State& state, double seconds);

    // The processor time of the game's thread and of the development server's, which the rasteriser's threads and a
    // busy machine leave out.
    double OwnCpuSeconds() const;

    // A frame as it is shown: our own work, and the rasteriser's unless GALLIUM_NOOP=1 leaves it out.
    void DrawnFrame();

private:
    void Settle();

    std::filesystem::path mProfile;
    std::unique_ptr<Launch> mGame;
};

using BenchClock = std::chrono::steady_clock;

double SecondsSince(BenchClock::time_point start);
// All the threads' time, the development server's included.
double ProcessCpuSeconds();

// Read from the kernel, in bytes.
struct MemoryUse
{
    double Resident;
    double Peak;

    static MemoryUse Now();
    // Makes the peak the current size, so that the next peak is that of what follows.
    static void ResetPeak();
};

constexpr double kMegabyte = 1024.0 * 1024.0;
