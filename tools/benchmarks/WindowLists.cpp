#include "arena/widgets/ArenaRankingList.h"
#include "clans/war/ClanWarPanel.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiRect.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "items/crafting/MakeItemList.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "social/dispatch/DispatchList.h"
#include "social/friends/FriendListCell.h"
#include "social/mail/MailListCell.h"
#include "social/missions/QuestPanel.h"
#include "souls/widgets/SoulScrollView.h"
#include "store/general/StorePanel.h"
#include "store/summon/SummonStorePanel.h"
#include "tools/benchmarks/BenchGame.h"
#include "tower/MainInfinityTowerPanel.h"
#include "ui/window/Navigation.h"

namespace
{
constexpr float kUnitsPerFrame = 20;
// The view goes to and fro over this many frames' worth of rows, which the shorter list has too.
constexpr int kFramesPerSweep = 4;

template <class T>
T Copy(const T& row)
{
    return row;
}

template <class T>
Shared<T> Copy(const Shared<T>& row)
{
    return MakeShared<T>(*row);
}

// The shown list of that kind with rows, its rows repeated, as copies, until it holds that many; then a drawn frame of
// it scrolling.
template <class List>
void ScrollFrames(benchmark::State& state, BenchGame& bench)
{
    Ref<List> list;
    for (const Ref<List>& candidate : Scenes::FindAll<List>())
        if (candidate->Owner().IsActiveInScene() && !candidate->CellData().empty())
            list = candidate;
    if (!list)
        return state.SkipWithError("No such list shows rows");
    const auto shown = list->CellData();
    std::remove_cvref_t<decltype(shown)> rows;
    for (int index = 0; index < state.range(); ++index)
        rows.push_back(Copy(shown[static_cast<size_t>(index) % shown.size()]));
    list->SetCellData(std::move(rows));
    list->ReloadData(true);
    list->SetNormalizedPosition(0.5f);
    bench.Player().RunFrames(2);
    // The first drawn frames compile the rasteriser's programs and upload the window's pictures: not scrolling.
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        bench.DrawnFrame();

    UiRect& content = list->ContentRectTransform();
    int frame = 0;
    int recycled = 0;
    for (auto _ : state)
    {
        const float step = frame++ / kFramesPerSweep % 2 == 0 ? kUnitsPerFrame : -kUnitsPerFrame;
        const bool isVertical = list->scrollDirection == Recycling::Direction::Vertical;
        content.SetAnchoredPosition(content.AnchoredPosition() + (isVertical ? Vec2(0, step) : Vec2(-step, 0)));
        const int firstCell = list->CellObjects().front()->PositionIndex;
        bench.DrawnFrame();
        recycled += list->CellObjects().front()->PositionIndex != firstCell;
    }
    state.counters["cells"] = static_cast<double>(list->CellObjects().size());
    // The share of frames that recycled a line: equal at either length, so neither list rests against an end.
    state.counters["recycling"] = static_cast<double>(recycled) / frame;
}

struct ListCase
{
    const char* Name;
    // Tapped from the lobby, in turn.
    std::vector<std::string> Taps;
    // Without taps, opens the window as the game does.
    std::optional<Enumerations::MainPanelType> Goto;
    // Visible once the window has opened.
    std::string Shown;
    void (*Scroll)(benchmark::State&, BenchGame&);
    // The account founds a clan first.
    bool InClan = false;
};

// The goal: a drawn frame of a window's list scrolling costs the same at 100,000 rows as at 100.
void WindowListScrollingFrame(benchmark::State& state, const ListCase& window)
{
    BenchGame bench;
    bench.EnterLobby();
    Driver& player = bench.Player();
    try
    {
        if (window.InClan)
        {
            const auto founded = NetworkManager::Instance().SendRequest(
                NetworkMessages::CreateClanRequest{.ClanName = "Benchhold", .EmblemId = 1, .JoinType = 2},
                {.HandleErrors = false});
            player.WaitUntil([&] { return founded.IsDone(); }, "the clan");
        }
        for (const std::string& tap : window.Taps)
        {
            player.Tap(tap);
            player.RunSeconds(0.5f);
        }
        if (window.Goto)
            Navigation::Goto(*window.Goto);
        player.Wait(window.Shown);
        player.RunSeconds(2);
    }
    catch (const DriveError& error)
    {
        return state.SkipWithError(error.what());
    }
    window.Scroll(state, bench);
}

const std::vector<ListCase>& Lists()
{
    using enum Enumerations::MainPanelType;
    static const std::vector<ListCase> lists = {
        {.Name = "StoreGoods",
         .Taps = {"Shop"},
         .Shown = "GeneralShopPanel",
         .Scroll = ScrollFrames<StoreProductScrollView>},
        {.Name = "Summons",
         .Taps = {"Summon"},
         .Shown = "SummonStorePanel",
         .Scroll = ScrollFrames<SummonStoreScrollView>},
        {.Name = "ProfileSouls",
         .Taps = {"Profile"},
         .Shown = "MainProfileSettingPanel",
         .Scroll = ScrollFrames<SoulScrollView>},
        {.Name = "Recipes", .Taps = {"Forge"}, .Shown = "PanelMakeItem", .Scroll = ScrollFrames<MakeItemScrollView>},
        {.Name = "Dispatches",
         .Taps = {"Growth", "GrowthSubMenu/Dispatch"},
         .Shown = "PanelDispatch",
         .Scroll = ScrollFrames<DispatchScrollView>},
        {.Name = "TowerFloors",
         .Taps = {"Growth", "GrowthSubMenu/Tower"},
         .Shown = "MainInfinityTowerPanel",
         .Scroll = ScrollFrames<InfinityTowerScrollView>},
        {.Name = "ArenaRanking",
         .Taps = {"PvP", "PVPSubMenu/Arena"},
         .Shown = "MainArenaPanel",
         .Scroll = ScrollFrames<ArenaRankingScrollView>},
        {.Name = "Quests", .Taps = {"Quests"}, .Shown = "QuestPanel", .Scroll = ScrollFrames<QuestScrollView>},
        {.Name = "Mail", .Taps = {"Mail"}, .Shown = "MailBoxPopup", .Scroll = ScrollFrames<MailScrollView>},
        {.Name = "Friends", .Taps = {"Friends"}, .Shown = "MainFriendPanel", .Scroll = ScrollFrames<FriendScrollView>},
        {.Name = "ClanWarMembers",
         .Goto = ClanBattle,
         .Shown = "ClanWarPanel",
         .Scroll = ScrollFrames<ClanReadyScrollView>,
         .InClan = true},
    };
    return lists;
}

const bool kRegistered = [] {
    for (const ListCase& window : Lists())
        benchmark::RegisterBenchmark(fmt::format("WindowListScrollingFrame/{}", window.Name).c_str(),
                                     WindowListScrollingFrame, window)
            ->Arg(100)
            ->Arg(100'000)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();
} // namespace
