/*
 * Times one frame of a fifteen-figure battle, from the game's step to the picture read back. The
 * scene is composed as template text and loaded once before the timed loop, which then runs frames
 * of a thirtieth of a second on it. The draw counters are taken after the loop, while the scene is
 * still loaded.
 */
#include "engine/gfx/Gpu.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Frame.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"

#include <benchmark/benchmark.h>

namespace
{
std::string BattleScene()
{
    std::string fighters;
    int index = 0;
    for (const char* model : {"brand", "cinder", "fern", "ember", "posy", "marina", "rill", "corsa", "neve", "pearl",
                              "imp", "tusker", "capling", "deckhand", "elderbark"})
    {
        // Fifteen models fill x from -7 to 7, and z cycles through -3, 0 and 3. "ember" has index
        // 3, so it stands at x -4, z -3.
        fighters += fmt::format(R"(<Figure model="{}" play="Run" position="{} 0 {}" rotation="0 90 0">
                                     <Change part="Bip001 Prop1" component="ModelRenderer" model="weapon_sword"/>
                                     <ParticleEmitter loop="true" rate="15" speed="2" spread="60" additive="true"/>
                                   </Figure>)",
                                model, index - 7, index % 3 * 3 - 3);
        ++index;
    }
    return R"(<Scene><Camera position="0 7 -18" rotation="20 0 0"/><Ground land="meadow"/>)" + fighters + "</Scene>";
}

// Goal: 33 ms or less at 1280 x 720 on a software rasteriser. Reading the picture back stands in for showing it.
void DrawFifteenFighters(benchmark::State& state)
{
    PackedContent::Installed().OpenAll();
    Scenes::Load(*Template::FromText("Battle", BattleScene()));
    // A picture taken before the loop keeps the cost of the first one out of the timing.
    Renderer::Instance().Screenshot();
    for (auto _ : state)
    {
        Frame::Run(1 / 30.f);
        benchmark::DoNotOptimize(Renderer::Instance().Screenshot());
    }
    state.counters["draw calls"] = Gpu::FrameStatistics().DrawCalls;
    state.counters["triangles"] = Gpu::FrameStatistics().Triangles;
    Scenes::DestroyAll();
}
BENCHMARK(DrawFifteenFighters)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
} // namespace
