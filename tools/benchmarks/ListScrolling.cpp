#include "engine/io/PackedContent.h"
#include "engine/runtime/Frame.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRenderer.h"
#include "ui/lists/TextScrollView.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float kFrameSeconds = 1 / 60.f;
constexpr float kUnitsPerFrame = 40;
// The view goes to and fro over this many frames' worth of rows, which the shortest list has too.
constexpr int kFramesPerSweep = 100;

constexpr const char* kListScene = R"(
<Scene><Layer>
  <CellList component="TextScrollView" cell="template:TextListCell" cellSize="0 56" anchor="fill"/>
</Layer></Scene>)";

// The goal: a frame at 100,000 rows costs at most 1.2 times one at 100.
void ListScrollingFrame(benchmark::State& state)
{
    PackedContent::Installed().OpenBuiltIn();
    Scenes::Load(*Template::FromText("Rows", kListScene));
    const Ref<TextScrollView> list = Scenes::Find<TextScrollView>();
    std::vector<std::string> rows;
    for (int row = 0; row < state.range(); ++row)
        rows.push_back(fmt::format("Row {:06}", row));
    list->SetCellData(std::move(rows));
    list->SetNormalizedPosition(0.9f);

    UiRect& content = list->ContentRectTransform();
    int frame = 0;
    int recycled = 0;
    for (auto _ : state)
    {
        const float step = frame++ / kFramesPerSweep % 2 == 0 ? kUnitsPerFrame : -kUnitsPerFrame;
        content.SetAnchoredPosition(content.AnchoredPosition() + Vec2(0, step));
        const int firstRow = list->CellObjects().front()->PositionIndex;
        Frame::Run(kFrameSeconds);
        UiRenderer::Instance().Prepare();
        recycled += list->CellObjects().front()->PositionIndex != firstRow;
    }
    state.counters["cells"] = static_cast<double>(list->CellObjects().size());
    // The share of frames that recycled a row: equal at either length, so neither list rests against an end.
    state.counters["recycling"] = static_cast<double>(recycled) / frame;
    Scenes::DestroyAll();
}
} // namespace

BENCHMARK(ListScrollingFrame)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);
