#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiRect.h"
#include "items/inventory/InventoryScrollView.h"
#include "tools/benchmarks/BenchGame.h"

namespace
{
constexpr float kUnitsPerFrame = 20;
// The view goes to and fro over this many frames' worth of rows, which the shorter bag has too.
constexpr int kFramesPerSweep = 4;

// The veteran's equipment, repeated under new ids until the bag holds that many.
std::vector<Shared<ItemData>> BagOf(int count)
{
    std::vector<Shared<ItemData>> owned;
    for (const auto& [id, item] : DataManager::UserData()->Items)
        if (item->ProtoIs<ProtoData::EquipmentItemProto>())
            owned.push_back(item);
    std::vector<Shared<ItemData>> bag;
    for (int index = 0; index < count; ++index)
    {
        auto copy = MakeShared<ItemData>(*owned[index % owned.size()]);
        copy->ID = 50'000'000 + static_cast<uint64_t>(index);
        for (ItemData::Property& property : copy->Properties)
            property.ParentData = copy;
        bag.push_back(copy);
    }
    return bag;
}

// The goal: a drawn frame of the bag's grid scrolling costs the same at 1,000 items as at 50.
void BagScrollingFrame(benchmark::State& state)
{
    BenchGame bench;
    bench.EnterLobby();
    Driver& player = bench.Player();
    player.Tap("Bag");
    player.Wait("PanelInventory/Tab/Bag");
    if (player.IsVisible("PopupItemT4Guide/Confirm"))
        player.Tap("PopupItemT4Guide/Confirm");
    player.RunSeconds(1);

    const Ref<InventoryScrollView> list = Scenes::Find<InventoryScrollView>();
    list->SetCellData(BagOf(static_cast<int>(state.range())));
    list->ReloadData(true);
    list->SetNormalizedPosition(0.5f);
    player.RunFrames(2);

    UiRect& content = list->ContentRectTransform();
    int frame = 0;
    int recycled = 0;
    for (auto _ : state)
    {
        const float step = frame++ / kFramesPerSweep % 2 == 0 ? kUnitsPerFrame : -kUnitsPerFrame;
        content.SetAnchoredPosition(content.AnchoredPosition() + Vec2(0, step));
        const int firstCell = list->CellObjects().front()->PositionIndex;
        bench.DrawnFrame();
        recycled += list->CellObjects().front()->PositionIndex != firstCell;
    }
    state.counters["cells"] = static_cast<double>(list->CellObjects().size());
    // The share of frames that recycled a line: equal at either size, so neither bag rests against an end.
    state.counters["recycling"] = static_cast<double>(recycled) / frame;
}
} // namespace

BENCHMARK(BagScrollingFrame)->Arg(50)->Arg(1'000)->Unit(benchmark::kMicrosecond);
