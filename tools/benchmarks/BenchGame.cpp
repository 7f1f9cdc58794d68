#include "tools/benchmarks/BenchGame.h"

#include "core/app/GameInstance.h"
#include "engine/gfx/Renderer.h"
#include "tools/driver/LobbyLaunch.h"
#include "tools/driver/StageLaunch.h"
#include "tools/driver/TitleWalk.h"

#include <ctime>
#include <fstream>
#include <unistd.h>

namespace
{
constexpr float kSettleSeconds = 2;
constexpr int kMostBacks = 3;
// In the order in which the lobby shows them.
constexpr const char* kDailyPopups[] = {"NoticePopup", "PopupDailyReward", "PopupSpecialAccessRewards"};
} // namespace

BenchGame::BenchGame(std::string account)
    : mProfile(std::filesystem::temp_directory_path() / fmt::format("lanternfall-bench-{}", getpid()))
{
    std::filesystem::remove_all(mProfile);
    mGame = std::make_unique<Launch>(LaunchOptions{.Profile = mProfile, .Account = std::move(account)});
}

BenchGame::~BenchGame()
{
    mGame.reset();
    std::filesystem::remove_all(mProfile);
}

void BenchGame::EnterLobby()
{
    mGame->ShowStage();
    mGame->LogIn();
    LobbyLaunch::Enter(*mGame);
    Player().RunSeconds(kSettleSeconds);
}

void BenchGame::EnterLobbyThroughTitle()
{
    mGame->Play();
    TitleWalk::ToPrompt(Player());
    TitleWalk::IntoGame(Player());
    Player().RunSeconds(kSettleSeconds);
    for (const char* popup : kDailyPopups)
    {
        for (int back = 0; Player().IsVisible(popup) && back < kMostBacks; ++back)
        {
            Player().Back();
            Player().RunSeconds(kSettleSeconds);
        }
    }
}

void BenchGame::StartStage(int stageId)
{
    StageLaunch::Start(*mGame, stageId);
}

void BenchGame::ReturnToLobby()
{
    const RoutineHandle change = GameInstance::Get()->ChangeSceneAsync("MainScene");
    Player().WaitUntil([&] { return change.IsDone(); }, "the lobby");
    Player().RunSeconds(kSettleSeconds);
}

void BenchGame::DrawnFrame()
{
    Player().RunFrames();
    Renderer::Instance().DrawFrame();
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
