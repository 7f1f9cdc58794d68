#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/ScopeGuard.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "social/guides/PopupHelpTutorial.h"
#include "tools/benchmarks/BenchGame.h"
#include "ui/window/Navigation.h"

#include <cstdlib>
#include <unistd.h>

namespace
{
constexpr int kStage = 10102011;
constexpr int kOpenings = 5;
constexpr int kMostFrames = 300;
constexpr int kMostBacks = 5;

struct WindowCase
{
    const char* Name;
    bool InBattle = false;
    // Tapped first, and not timed, for a window that opens from another.
    std::string Before;
    // What the player taps; without it, `Open` opens it as the game does.
    std::string Button;
    std::function<void()> Open;
    // Visible once it has opened.
    std::string Shown;
    // The lobby's notices come with the title's version answer.
    bool ThroughTitle = false;
    // Back is pressed until each of these has gone.
    std::vector<std::string> Closes;
    // The account founds a clan first, for the clan's own windows.
    bool InClan = false;
    // A new player's: through the title, which has its graphics context from the first frame.
    bool Cold = false;
};

Vec2 FromBottom(Vec2 pixel)
{
    return {pixel.x, Screen::Instance().Size().y - pixel.y};
}

struct Opening
{
    double Seconds = 0;
    double CpuSeconds = 0;
};

// The frames from the tap until the window shows, drawn; the checks between them are not timed. Never inlined, so that
// valgrind --toggle-collect=*TimeToShow* profiles it alone.
[[gnu::noinline]] Opening TimeToShow(BenchGame& bench, const WindowCase& window)
{
    Driver& player = bench.Player();
    const std::optional<Vec2> button =
        window.Button.empty() ? std::nullopt : std::optional(FromBottom(player.Locate(window.Button)));
    Opening opening;
    BenchClock::time_point start = BenchClock::now();
    double cpuStart = bench.OwnCpuSeconds();
    if (button)
    {
        Input::Instance().FeedPointerDown(*button);
        bench.DrawnFrame();
        Input::Instance().FeedPointerUp(*button);
    }
    else
        window.Open();
    for (int frame = 0;; ++frame)
    {
        bench.DrawnFrame();
        opening.Seconds += SecondsSince(start);
        opening.CpuSeconds += bench.OwnCpuSeconds() - cpuStart;
        if (player.IsVisible(window.Shown))
            return opening;
        if (frame == kMostFrames)
            player.Fail(fmt::format("{} did not open", window.Name));
        start = BenchClock::now();
        cpuStart = bench.OwnCpuSeconds();
    }
}

void Close(Driver& player, const WindowCase& window)
{
    for (const std::string& shown : window.Closes)
    {
        for (int back = 0; player.IsVisible(shown); ++back)
        {
            if (back == kMostBacks)
                player.Fail(fmt::format("Back did not close {}", shown));
            player.Back();
            player.RunSeconds(1);
        }
    }
}

// Goal: at most 50 ms of the game's own processor time from the tap to the first frame that shows the window, the
// server's answer included. The first opening makes the window; later ones reuse it. What an earlier case in the same
// process decoded (glyphs, pictures, templates) would make a later one's first opening look cheap, so tools/bench runs
// each case in a process of its own, and a case that follows another says so in its label. GALLIUM_NOOP=1 leaves out
// the rasteriser, some of whose work runs on the game's thread.
void OpenWindow(benchmark::State& state, const WindowCase& window)
{
    static bool sAnotherRan = false;
    if (std::exchange(sAnotherRan, true))
        state.SetLabel("warmed by an earlier case");
    BenchGame bench;
    if (window.ThroughTitle || window.Cold)
        bench.EnterLobbyThroughTitle(window.Cold);
    else
        bench.EnterLobby();
    if (window.InClan)
    {
        const auto founded = NetworkManager::Instance().SendRequest(
            NetworkMessages::CreateClanRequest{.ClanName = "Benchhold", .EmblemId = 1, .JoinType = 2},
            {.HandleErrors = false});
        bench.Player().WaitUntil([&] { return founded.IsDone(); }, "the clan");
        if (!founded.IsSucceeded())
            return state.SkipWithError("The clan could not be founded");
    }
    if (window.InBattle)
    {
        bench.StartStage(kStage);
        bench.Player().Wait("Pause");
        BenchGame::KeepStanding();
        bench.DrawnFrame();
    }
    if (!window.Button.empty() && window.Before.empty() && !bench.Player().IsVisible(window.Button))
        return state.SkipWithError("This account has no such button");
    double first = 0;
    double firstCpu = 0;
    try
    {
        for (auto _ : state)
        {
            if (!window.Before.empty())
                bench.Player().Tap(window.Before);
            const Opening opening = TimeToShow(bench, window);
            state.SetIterationTime(opening.Seconds);
            if (first == 0)
            {
                first = opening.Seconds;
                firstCpu = opening.CpuSeconds;
            }
            Close(bench.Player(), window);
        }
    }
    catch (const DriveError& error)
    {
        return state.SkipWithError(error.what());
    }
    state.counters["first ms"] = first * 1000;
    // The goal's figure: the game's thread and the server's, without the rasteriser's threads or a busy machine.
    state.counters["first cpu ms"] = firstCpu * 1000;
}

// A new player's first opening: besides the new profile, the driver's cache of compiled code starts empty, and the
// game passes the title as a new player does, and as it would on a screen. The cache is chosen before the process's
// first context, so this too runs alone.
void OpenWindowCold(benchmark::State& state, WindowCase window)
{
    const auto cache = std::filesystem::temp_directory_path() / fmt::format("lanternfall-cache-{}", getpid());
    std::filesystem::remove_all(cache);
    const ScopeGuard removeCache([&] { std::filesystem::remove_all(cache); });
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    window.Cold = true;
    OpenWindow(state, window);
}

// A window behind an entry of one of the lobby's sub-menus: the menu opens first, and both close again.
WindowCase FromSubMenu(const char* name, std::string menu, std::string entry, std::string shown)
{
    return {.Name = name, .Before = std::move(menu), .Button = entry, .Shown = shown, .Closes = {shown, entry}};
}

const std::vector<WindowCase>& Windows()
{
    static const std::vector<WindowCase> windows = {
        {.Name = "News",
         .Button = "News",
         .Shown = "PopupNoticeNew",
         .ThroughTitle = true,
         .Closes = {"PopupNoticeNew"}},
        {.Name = "DailyNotice",
         .Open = [] { Navigation::Goto(Enumerations::MainPanelType::Notice); },
         .Shown = "PopupNotice",
         .ThroughTitle = true,
         .Closes = {"PopupNotice"}},
        {.Name = "Calendar", .Button = "Calendar", .Shown = "PopupDailyReward", .Closes = {"PopupDailyReward"}},
        {.Name = "Gifts",
         .Button = "Gifts",
         .Shown = "PopupSpecialAccessRewards",
         .Closes = {"PopupSpecialAccessRewards"}},
        {.Name = "Chat", .Button = "Chat", .Shown = "ChattingPopup", .Closes = {"ChattingPopup"}},
        {.Name = "Quit", .Button = "Exit", .Shown = "GeneralPopup/Title", .Closes = {"GeneralPopup/Title"}},
        {.Name = "Quests", .Button = "Quests", .Shown = "QuestPanel", .Closes = {"QuestPanel"}},
        {.Name = "Mileage", .Button = "Mileage", .Shown = "PopupMileage", .Closes = {"PopupMileage"}},
        {.Name = "Leader",
         .Button = "Leader",
         .Shown = "PopupLibraryDetail",
         .Closes = {"PopupLibraryDetail", "PanelLibrary"}},
        {.Name = "Profile",
         .Button = "Profile",
         .Shown = "MainProfileSettingPanel",
         .Closes = {"MainProfileSettingPanel"}},
        {.Name = "Settings", .Button = "Settings", .Shown = "GameSettingPopup", .Closes = {"GameSettingPopup"}},
        {.Name = "Rankings", .Button = "Ranks", .Shown = "PopupTotalRanking", .Closes = {"PopupTotalRanking"}},
        {.Name = "Friends", .Button = "Friends", .Shown = "MainFriendPanel", .Closes = {"MainFriendPanel"}},
        {.Name = "Mail", .Button = "Mail", .Shown = "MailBoxPopup", .Closes = {"MailBoxPopup"}},
        {.Name = "TeamSetting", .Button = "Team/Edit", .Shown = "PanelTeamSetting", .Closes = {"PanelTeamSetting"}},
        {.Name = "Souls", .Button = "Souls", .Shown = "PanelSoul", .Closes = {"PanelSoul"}},
        {.Name = "Library", .Button = "Library", .Shown = "PanelLibrary", .Closes = {"PanelLibrary"}},
        {.Name = "SoulPieces",
         .Button = "Pieces",
         .Shown = "PanelSoulPieceUpgrade",
         .Closes = {"PanelSoulPieceUpgrade"}},
        {.Name = "Crafting", .Button = "Forge", .Shown = "PanelMakeItem", .Closes = {"PanelMakeItem"}},
        {.Name = "Store", .Button = "Shop", .Shown = "GeneralShopPanel", .Closes = {"GeneralShopPanel"}},
        {.Name = "PackageStore",
         .Open = [] { Navigation::Goto(Enumerations::MainPanelType::PackageStore); },
         .Shown = "PackageStorePopup",
         .Closes = {"PackageStorePopup", "GeneralShopPanel"}},
        {.Name = "Summon", .Button = "Summon", .Shown = "SummonStorePanel", .Closes = {"SummonStorePanel"}},
        {.Name = "Clan", .Button = "Clan", .Shown = "MainClanPanel", .Closes = {"MainClanPanel"}},
        {.Name = "ClanRaid",
         .Open = [] { Navigation::Goto(Enumerations::MainPanelType::ClanRaid); },
         .Shown = "MainClanRaidPanel",
         .Closes = {"MainClanRaidPanel", "MainClanPanel"},
         .InClan = true},
        {.Name = "ClanWar",
         .Open = [] { Navigation::Goto(Enumerations::MainPanelType::ClanBattle); },
         .Shown = "ClanWarPanel",
         .Closes = {"ClanWarPanel", "MainClanPanel"},
         .InClan = true},
        {.Name = "WorldMap", .Button = "Adventure", .Shown = "MainWorldMapPanel", .Closes = {"MainWorldMapPanel"}},
        FromSubMenu("Arena", "PvP", "PVPSubMenu/Arena", "MainArenaPanel"),
        FromSubMenu("Colosseum", "PvP", "PVPSubMenu/Colosseum", "ColosseumPanel"),
        FromSubMenu("Practice", "PvP", "PVPSubMenu/Practice", "PracticePopup"),
        FromSubMenu("Temples", "Growth", "GrowthSubMenu/Temples", "MainDailyDungeonPanel"),
        FromSubMenu("Tower", "Growth", "GrowthSubMenu/Tower", "MainInfinityTowerPanel"),
        FromSubMenu("Dispatch", "Growth", "GrowthSubMenu/Dispatch", "PanelDispatch"),
        FromSubMenu("Raids", "Growth", "GrowthSubMenu/Raid", "MainRaidPanel"),
        {.Name = "BattlePause", .InBattle = true, .Button = "Pause", .Shown = "Continue", .Closes = {"Continue"}},
        {.Name = "BattleSettings",
         .InBattle = true,
         .Before = "Pause",
         .Button = "Settings",
         .Shown = "GameOption",
         .Closes = {"GameOption", "Continue"}},
        {.Name = "BattleHelp",
         .InBattle = true,
         .Open = [] { PopupHelpTutorial::Instance()->Open(Enumerations::HelpTutorialType::FirstOpenMakeItem); },
         .Shown = "PopupHelpTutorial",
         .Closes = {"PopupHelpTutorial"}},
    };
    return windows;
}

const bool kRegistered = [] {
    for (const WindowCase& window : Windows())
        benchmark::RegisterBenchmark(fmt::format("OpenWindow/{}", window.Name).c_str(), OpenWindow, window)
            ->Iterations(kOpenings)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    for (const WindowCase& window : Windows())
        benchmark::RegisterBenchmark(fmt::format("OpenWindowCold/{}", window.Name).c_str(), OpenWindowCold, window)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace
