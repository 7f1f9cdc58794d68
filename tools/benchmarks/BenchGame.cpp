/*
 * Runs the whole game under a driver in a temporary profile and brings it to the state a benchmark
 * wants to measure. The lobby comes first, then a stage or a battle scene, and each change of
 * screen is followed by frames that let it load and draw. Battle timing starts only when the fight
 * is on and stops before the way back to the lobby.
 */
#include "tools/benchmarks/BenchGame.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "core/app/GameInstance.h"
#include "devserver/Server.h"
#include "engine/gfx/Renderer.h"
#include "tools/driver/LobbyLaunch.h"
#include "tools/driver/StageLaunch.h"
#include "tools/driver/TitleWalk.h"

#include <ctime>
#include <fstream>
#include <unistd.h>

namespace
{
// In game time, as the driver steps frames to pass it.
constexpr float kSettleSeconds = 2;
constexpr int kMostBacks = 3;
constexpr int kCrowdedStage = 10103054;
constexpr int kCrowdedWave = 2;
constexpr float kLongestWait = 1000;
constexpr float kEndlessHp = 1e9f;

// In the order in which the lobby shows them.
constexpr const char* kDailyPopups[] = {"NoticePopup", "PopupDailyReward", "PopupSpecialAccessRewards"};
} // namespace

// The process id keeps benchmarks that run side by side apart. Two of these objects in one process
// would share the folder, so one has to be gone before the next is made.
BenchGame::BenchGame(std::string account)
    : mProfile(std::filesystem::temp_directory_path() / fmt::format("lanternfall-bench-{}", getpid()))
{
    // Process ids come round again, so a folder left by a run that was cut short could otherwise
    // supply old state.
    std::filesystem::remove_all(mProfile);
    mGame = std::make_unique<Launch>(LaunchOptions{.Profile = mProfile, .Account = std::move(account)});
}

BenchGame::~BenchGame()
{
    // The game goes before its folder. Left to the member's own destruction, it would outlive the
    // files it was started on.
    mGame.reset();
    std::filesystem::remove_all(mProfile);
}

void BenchGame::EnterLobby()
{
    mGame->ShowStage();
    mGame->LogIn();
    LobbyLaunch::Enter(*mGame);
    Settle();
}

void BenchGame::EnterLobbyThroughTitle(bool shown)
{
    mGame->Play();
    if (shown)
        DrawnFrame();
    TitleWalk::ToPrompt(Player());
    TitleWalk::IntoGame(Player());
    Settle();
    for (const char* popup : kDailyPopups)
    {
        // A popup that is absent costs nothing, and one that stays open after three backs is left,
        // so the loop cannot hang.
        for (int back = 0; Player().IsVisible(popup) && back < kMostBacks; ++back)
        {
            Player().Back();
            Settle();
        }
    }
}

void BenchGame::StartStage(int stageId)
{
    StageLaunch::Start(*mGame, stageId);
    DrawnFrame();
}

Shared<BattleGroup> BenchGame::StartSwarm()
{
    GameInstance::GameSave().SoulsAutoMode.assign(5, true);
    StartStage(kCrowdedStage);
    const Shared<BattleGroup> battle = BattleManager::Instance()->BattleGroups().at(0);
    // Health is set once, for the fighters listed at that moment. The second call, after the wait,
    // covers those who have joined since.
    KeepStanding();
    Player().WaitUntil([&] { return battle->CurrentWave == kCrowdedWave; }, "the swarm", kLongestWait);
    KeepStanding();
    return battle;
}

void BenchGame::KeepStanding()
{
    for (const FighterRef& fighter : BattleManager::Instance()->BattleGroups().at(0)->AllFighters())
        fighter->CurrentHp = fighter->MaxHp = kEndlessHp;
}

double BenchGame::FightTimed(benchmark::State& state)
{
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
    Shared<BattleGroup> battle;
    Player().WaitUntil(
        [&] {
            // The scene changes over several frames, so the manager may be missing or have no
            // groups yet. The outer pointer is assigned anew at each check and holds the battle
            // once the wait ends.
            const Ref<BattleManager> manager = BattleManager::Instance();
            battle = manager && !manager->BattleGroups().empty() ? manager->BattleGroups().at(0) : nullptr;
            return battle && battle->IsInBattle();
        },
        "the battle", 120);
    state.ResumeTiming();

    while (battle->IsInBattle())
        Player().RunFrames();
    // Read while the battle scene is still up, before the change back to the lobby.
    const double seconds = battle->BattleTime;

    state.PauseTiming();
    GameInstance::SetBattleInfo(nullptr);
    ReturnToLobby();
    return seconds;
}

void BenchGame::ReportBattleSeconds(benchmark::State& state, double seconds)
{
    using Counter = benchmark::Counter;
    state.counters["battle_seconds"] = Counter(seconds, Counter::kAvgIterations);
    state.counters["times_real_time"] = Counter(seconds, Counter::kIsRate);
}

void BenchGame::ReturnToLobby()
{
    const RoutineHandle change = GameInstance::Get()->ChangeSceneAsync("MainScene");
    Player().WaitUntil([&] { return change.IsDone(); }, "the lobby");
    Settle();
}

void BenchGame::Settle()
{
    Player().RunSeconds(kSettleSeconds);
    // The first picture of a screen makes its textures and shaders, which no measurement should count.
    DrawnFrame();
}

void BenchGame::DrawnFrame()
{
    Player().RunFrames();
    Renderer::Instance().DrawFrame();
}

double BenchGame::OwnCpuSeconds() const
{
    // The thread clock counts the calling thread alone, so call this from the thread that steps
    // the game, and use the difference of two readings.
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9 + mGame->Server().CpuSeconds();
}

double SecondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

double ProcessCpuSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

MemoryUse MemoryUse::Now()
{
    constexpr double kKilobyte = 1024;
    MemoryUse use{};
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        // Turns "VmRSS: 2048 kB" into 2,097,152 bytes: the parse skips the blanks and stops at the
        // unit. It runs only on the two matching lines, since a text value would make it throw. A
        // figure whose line is absent stays 0.
        const auto value = [&] { return std::stod(line.substr(line.find(':') + 1)) * kKilobyte; };
        if (line.starts_with("VmRSS:"))
            use.Resident = value();
        else if (line.starts_with("VmHWM:"))
            use.Peak = value();
    }
    return use;
}

void MemoryUse::ResetPeak()
{
    // The kernel's documented request to reset the peak resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}
