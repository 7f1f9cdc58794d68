#include "devserver/Server.h"
#include "engine/gfx/Renderer.h"
#include "tools/benchmarks/BenchGame.h"

#include <cstdlib>
#include <malloc.h>

// Memory is the process's: run these alone, each in a process of its own, as tools/bench does, and with the real
// rasteriser, whose textures count.
namespace
{
constexpr int kStage = 10102011;
constexpr int kRounds = 30;
constexpr int kComparedRound = 3;
constexpr float kBattleSeconds = 4;
// The rounds would take minutes with every frame drawn; every so many is enough to make what drawing needs.
constexpr int kFramesPerDrawingInRounds = 10;

void Fight(BenchGame& bench, float seconds)
{
    const int frames = static_cast<int>(seconds / Driver::kFrameSeconds);
    for (int frame = 0; frame < frames; ++frame)
    {
        if (frame % kFramesPerDrawingInRounds == 0)
            bench.DrawnFrame();
        else
            bench.Player().RunFrames();
    }
}

// Every frame, each one finished, as a window that shows it has it be. Frames only handed over, faster than it draws
// them, make the software rasteriser hold 80 to 120 MB more, depending on the machine's load.
void FightShown(BenchGame& bench, float seconds)
{
    const int frames = static_cast<int>(seconds / Driver::kFrameSeconds);
    for (int frame = 0; frame < frames; ++frame)
    {
        bench.Player().RunFrames();
        benchmark::DoNotOptimize(Renderer::Instance().Screenshot());
    }
}

// Goal: the peak in a crowded battle is at most 200 MB above the process with an empty window.
void MemoryInBattle(benchmark::State& state)
{
    for (auto _ : state)
    {
        Renderer::Instance().DrawFrame();
        const MemoryUse empty = MemoryUse::Now();
        MemoryUse::ResetPeak();

        BenchGame bench;
        bench.EnterLobby();
        const MemoryUse lobby = MemoryUse::Now();
        MemoryUse::ResetPeak();
        bench.StartSwarm();
        FightShown(bench, kBattleSeconds);

        const MemoryUse inBattle = MemoryUse::Now();
        state.counters["empty window MB"] = empty.Resident / kMegabyte;
        state.counters["lobby MB"] = lobby.Resident / kMegabyte;
        state.counters["battle MB"] = inBattle.Resident / kMegabyte;
        state.counters["battle peak MB"] = inBattle.Peak / kMegabyte;
        state.counters["above empty MB"] = (std::max(lobby.Peak, inBattle.Peak) - empty.Resident) / kMegabyte;
    }
}
BENCHMARK(MemoryInBattle)->Iterations(1)->Unit(benchmark::kSecond);

// Goal: in two minutes of the crowded battle the peak stays at most 120 MB above the process with an empty window, and
// the last minute adds nothing to it.
void MemoryInLongBattle(benchmark::State& state)
{
    constexpr float kLongBattleSeconds = 120;
    constexpr float kReportEvery = 30;
    for (auto _ : state)
    {
        Renderer::Instance().DrawFrame();
        const MemoryUse empty = MemoryUse::Now();
        MemoryUse::ResetPeak();

        BenchGame bench;
        bench.EnterLobby();
        bench.StartSwarm();
        for (float seconds = kReportEvery; seconds <= kLongBattleSeconds; seconds += kReportEvery)
        {
            FightShown(bench, kReportEvery);
            BenchGame::KeepStanding();
            const MemoryUse now = MemoryUse::Now();
            state.counters[fmt::format("peak above empty at {:03} s MB", seconds)] =
                (now.Peak - empty.Resident) / kMegabyte;
            state.counters[fmt::format("resident at {:03} s MB", seconds)] = now.Resident / kMegabyte;
        }
        state.counters["empty window MB"] = empty.Resident / kMegabyte;
    }
}
BENCHMARK(MemoryInLongBattle)->Iterations(1)->Unit(benchmark::kSecond);

struct RoundMemory
{
    // As the lobby leaves it, and once the allocator has given back the pages of the blocks it holds free.
    double Untrimmed;
    double Resident;
    // What the program has allocated and not freed.
    double HeapInUse;
    // The requests that the development server, which runs in this process, keeps in its log of the latest ones.
    double ServerLog = 0;
};

double ServerLogBytes(BenchGame& bench)
{
    double bytes = 0;
    for (const DevServer::HttpQuery& query : bench.Game().Server().Received())
        bytes += static_cast<double>(query.Path.size() + query.Body.size() + query.Bearer.size());
    return bytes;
}

RoundMemory MeasureRound()
{
    // Frames still being drawn hold the software rasteriser's working memory, which varies with the machine's load.
    benchmark::DoNotOptimize(Renderer::Instance().Screenshot());
    RoundMemory use{.Untrimmed = MemoryUse::Now().Resident};
    malloc_trim(0);
    use.Resident = MemoryUse::Now().Resident;
    const struct mallinfo2 heap = mallinfo2();
    use.HeapInUse = static_cast<double>(heap.uordblks + heap.hblkhd);
    return use;
}

// Goal: after thirty rounds of lobby, battle and lobby, the lobby's memory grows by under 1% from the third round's,
// in every run of five.
// The comparison is of what the process holds once the allocator has returned its free pages, as the game itself has
// it do at each scene change: the lobby's frames after that fill a varying number of free pages again, which read as
// several per cent up or down between rounds. A leak stays in the figure, and the heap in use shows it too.
// The software rasteriser draws on the game's own thread here. With threads of its own it keeps the working memory of
// as many frames as it fell behind by, which follows the machine's load: between rounds that moved the heap by 2 to 8%,
// in memory that the game neither holds nor can free, where the game's own grows by 0.3%.
void MemoryOverRounds(benchmark::State& state)
{
    // Read as the rasteriser starts, which is as this benchmark first draws in a process of its own.
    setenv("LP_NUM_THREADS", "0", 0);
    for (auto _ : state)
    {
        Renderer::Instance().DrawFrame();
        const MemoryUse empty = MemoryUse::Now();
        MemoryUse::ResetPeak();
        BenchGame bench;
        bench.EnterLobby();
        std::vector<RoundMemory> rounds;
        for (int round = 1; round <= kRounds; ++round)
        {
            bench.StartStage(kStage);
            Fight(bench, kBattleSeconds);
            bench.ReturnToLobby();
            Fight(bench, 1);
            rounds.push_back(MeasureRound());
            rounds.back().ServerLog = ServerLogBytes(bench);
        }
        for (const int round : {1, kComparedRound, kRounds / 3, 2 * kRounds / 3, kRounds})
        {
            state.counters[fmt::format("round {:02} MB", round)] = rounds.at(round - 1).Resident / kMegabyte;
            // Whether the heap settles after the first rounds or grows with each of them.
            state.counters[fmt::format("round {:02} heap MB", round)] = rounds.at(round - 1).HeapInUse / kMegabyte;
        }
        const RoundMemory& compared = rounds.at(kComparedRound - 1);
        const RoundMemory& last = rounds.back();
        state.counters["growth %"] = (last.Resident / compared.Resident - 1) * 100;
        state.counters["untrimmed growth %"] = (last.Untrimmed / compared.Untrimmed - 1) * 100;
        state.counters["heap growth %"] = (last.HeapInUse / compared.HeapInUse - 1) * 100;
        state.counters["heap in use MB"] = last.HeapInUse / kMegabyte;
        state.counters["heap growth KB"] = (last.HeapInUse - compared.HeapInUse) / 1024;
        // Bounded, it fills over the first rounds: a part of the heap's growth that is the server's, not the game's.
        state.counters["server log growth KB"] = (last.ServerLog - compared.ServerLog) / 1024;
        state.counters["last above empty MB"] = (last.Resident - empty.Resident) / kMegabyte;
        state.counters["peak above empty MB"] = (MemoryUse::Now().Peak - empty.Resident) / kMegabyte;
    }
}
BENCHMARK(MemoryOverRounds)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
