#include "battle/fighters/BattleControllerBase.h"
#include "battle/model/BattleGroup.h"
#include "engine/gfx/Gpu.h"
#include "engine/gfx/Renderer.h"
#include "tools/benchmarks/BenchGame.h"

namespace
{
constexpr int kFrames = 600;

// Goals: 3 ms or less of our own CPU time, and 33 ms or less in all at 1280 x 720 on a software rasteriser. Run it with
// GALLIUM_NOOP=1 to leave out the time that the rasteriser takes.
// It is the real battle scene with its interface, in a swarm wave where all use their skills and nobody falls.
void BusyBattleFrame(benchmark::State& state)
{
    BenchGame bench;
    Launch& game = bench.Game();
    game.ShowStage();
    const Shared<BattleGroup> battle = bench.StartSwarm();
    game.Player().RunSeconds(3);

    const bool draws = state.range(0);
    if (draws)
        Renderer::Instance().Screenshot();
    for (auto _ : state)
    {
        game.Player().RunFrames();
        if (draws)
            benchmark::DoNotOptimize(Renderer::Instance().Screenshot());
    }
    state.counters["fighters"] = battle->GetGroup(true).Controllers.size() + battle->GetGroup(false).Controllers.size();
    state.counters["draw calls"] = draws ? Gpu::FrameStatistics().DrawCalls : 0;
}
BENCHMARK(BusyBattleFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
} // namespace
