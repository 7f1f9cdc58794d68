#include "battle/fighters/BattleControllerBase.h"
#include "battle/model/BattleGroup.h"
#include "engine/gfx/Gpu.h"
#include "engine/gfx/Renderer.h"
#include "tools/benchmarks/BenchGame.h"

namespace
{
constexpr int kFrames = 600;

enum Picture
{
    kNone,
    // Read back, which makes a software rasteriser finish the picture: the figure for the 33 ms.
    kReadBack,
    // Handed to the device as for the screen: with GALLIUM_NOOP=1, the figure for the 3 ms.
    kDrawn
};

// Goals: 3 ms or less of our own CPU time, and 33 ms or less in all at 1280 x 720 on a software rasteriser.
// It is the real battle scene with its interface, in a swarm wave where all use their skills and nobody falls.
void BusyBattleFrame(benchmark::State& state)
{
    BenchGame bench;
    Launch& game = bench.Game();
    game.ShowStage();
    const Shared<BattleGroup> battle = bench.StartSwarm();
    game.Player().RunSeconds(3);

    const auto picture = static_cast<Picture>(state.range(0));
    if (picture != kNone)
        Renderer::Instance().Screenshot();
    for (auto _ : state)
    {
        game.Player().RunFrames();
        if (picture == kReadBack)
            benchmark::DoNotOptimize(Renderer::Instance().Screenshot());
        else if (picture == kDrawn)
            Renderer::Instance().DrawFrame();
    }
    state.counters["fighters"] = battle->GetGroup(true).Controllers.size() + battle->GetGroup(false).Controllers.size();
    state.counters["draw calls"] = picture != kNone ? Gpu::FrameStatistics().DrawCalls : 0;
}
BENCHMARK(BusyBattleFrame)
    ->ArgName("picture")
    ->Arg(kNone)
    ->Arg(kReadBack)
    ->Arg(kDrawn)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
} // namespace
