/*
 * Measures what an interface frame costs in two parts: preparing it on a crowded screen, at rest
 * or with one label changing, and drawing a gallery scene in full. Each benchmark loads its scene
 * and draws it once before the clock matters, then destroys all scenes at the end so that the next
 * starts empty.
 */
#include "engine/gfx/Gpu.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Frame.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float kFrameSeconds = 1 / 60.f;

// 250 cells of eight widgets, all of them on the screen.
constexpr const char* kCrowdedScreen = R"(
<Scene><Layer><Grid columns="25" cell="49 68" gap="2">
  <Tap repeat="250">
    <Slot anchor="top" size="48" icon="ui_lantern" count="$number"/>
    <Bar anchor="bottom" size="48 16" value="0.6" literal="$index"/>
  </Tap>
</Grid></Layer></Scene>)";

// The frame and the picture come first so that the initial arranging, shaping and drawing stay out
// of the figures.
void ShowCrowdedScreen()
{
    PackedContent::Installed().OpenBuiltIn();
    Scenes::Load(*Template::FromText("Crowded", kCrowdedScreen));
    Frame::Run(kFrameSeconds);
    Renderer::Instance().Screenshot();
}

// Times frames up to the hand-over to the rasteriser.
void MeasureFrames(benchmark::State& state, const std::function<void()>& change)
{
    // These counts run on from one benchmark to the next, so only their growth over the loop is
    // used: 500 more after 1,000 frames reads 0.5.
    const std::uint64_t arranged = UiRect::ArrangeCount();
    const int shaped = ShapedText::ShapeCount();
    for (auto _ : state)
    {
        change();
        Frame::Run(kFrameSeconds);
        UiRenderer::Instance().Prepare();
    }
    const auto perFrame = [](double count) { return benchmark::Counter(count, benchmark::Counter::kAvgIterations); };
    state.counters["arranged"] = perFrame(static_cast<double>(UiRect::ArrangeCount() - arranged));
    state.counters["shaped"] = perFrame(ShapedText::ShapeCount() - shaped);
    state.counters["widgets"] = static_cast<double>(Scenes::FindAll<UiRect>().size());
    // The loop never draws, so one picture is made after it for the draw calls, while the scene
    // still exists.
    Renderer::Instance().Screenshot();
    state.counters["drawCalls"] = Gpu::FrameStatistics().DrawCalls;
    Scenes::DestroyAll();
}

// The goal: at most 1 ms and 40 draw calls, with nothing arranged or shaped.
void InterfaceIdleFrame(benchmark::State& state)
{
    ShowCrowdedScreen();
    MeasureFrames(state, [] {});
}

void InterfaceOneLabelChanges(benchmark::State& state)
{
    ShowCrowdedScreen();
    // Counting down gives -1, -2 and so on, so the text differs in every frame.
    MeasureFrames(state,
                  [label = Scenes::Find<Label>(), count = 0]() mutable { label->SetText(std::to_string(--count)); });
}

void InterfaceGalleryRasterised(benchmark::State& state)
{
    PackedContent::Installed().OpenBuiltIn();
    Scenes::Load("SampleScene");
    Renderer::Instance().Screenshot();
    for (auto _ : state)
        Renderer::Instance().Screenshot();
    state.counters["drawCalls"] = Gpu::FrameStatistics().DrawCalls;
    Scenes::DestroyAll();
}
} // namespace

BENCHMARK(InterfaceIdleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(InterfaceOneLabelChanges)->Unit(benchmark::kMillisecond);
// The rasteriser has threads of its own, which the main thread's processor time would miss.
BENCHMARK(InterfaceGalleryRasterised)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
