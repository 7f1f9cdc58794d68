#include "engine/gfx/Gpu.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "tools/benchmarks/BenchGame.h"

namespace
{
constexpr int kStage = 10102011;
constexpr int kIdleFrames = 600;

// Goals: at most 1 ms of our own CPU time and 40 draw calls. The drawn frame includes the lobby's figures; run it with
// GALLIUM_NOOP=1 to leave out the time that the rasteriser takes. The other prepares the interface alone.
void LobbyIdleFrame(benchmark::State& state)
{
    BenchGame bench;
    bench.EnterLobby();
    const bool drawn = state.range(0);
    for (auto _ : state)
    {
        if (drawn)
            bench.DrawnFrame();
        else
        {
            bench.Player().RunFrames();
            UiRenderer::Instance().Prepare();
        }
    }
    Renderer::Instance().DrawFrame();
    state.counters["draw calls"] = Gpu::FrameStatistics().DrawCalls;
}
BENCHMARK(LobbyIdleFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Iterations(kIdleFrames)->Unit(benchmark::kMillisecond);

// Goal: at most 1 s of work from the hand-off in the lobby to a ready battle screen, the stage's start request
// included. The first is the cold one, which loads the figures and the ground.
void LobbyToBattle(benchmark::State& state)
{
    BenchGame bench;
    bench.EnterLobby();
    double first = 0;
    double cpu = 0;
    for (auto _ : state)
    {
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = BenchClock::now();
        bench.StartStage(kStage);
        const double seconds = SecondsSince(start);
        cpu += ProcessCpuSeconds() - cpuBefore;
        state.SetIterationTime(seconds);
        if (first == 0)
            first = seconds;
        bench.ReturnToLobby();
    }
    state.counters["first s"] = first;
    state.counters["cpu s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(LobbyToBattle)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
