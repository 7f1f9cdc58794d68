#include "engine/runtime/ScopeGuard.h"
#include "tools/benchmarks/BenchGame.h"

#include <algorithm>
#include <limits>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
struct Run
{
    double Seconds = 0;
    double CpuSeconds = 0;
    bool Succeeded = false;
};

// Times a whole process, its ending included; nullopt when it cannot start.
std::optional<Run> TimeProcess(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto start = BenchClock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run{.Seconds = SecondsSince(start), .Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0};
    for (const timeval& time : {usage.ru_utime, usage.ru_stime})
        run.CpuSeconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    return run;
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

// Goal: at most 0.5 s from starting the game to its first frame, with a new profile, and at most twice the time of a
// program that only opens a window of the same kind and shows one frame. It times the whole process, which quits after
// that frame, so its own ending counts too. The two take turns, so that a machine whose speed drifts slows both; "x
// minimal" is the median of the ratios of each pair. Both programs are built beside this one.
void StartToFirstFrame(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const auto profile = std::filesystem::temp_directory_path() / fmt::format("lanternfall-start-{}", getpid());
    const ScopeGuard removeProfile([&] { std::filesystem::remove_all(profile); });
    const std::vector<std::string> game{(folder / "lanternfall").string(), "--frames", "1", "--profile",
                                        profile.string()};
    const std::vector<std::string> minimal{(folder / "minimal-start").string()};

    double fastest = std::numeric_limits<double>::max();
    double cpu = 0;
    std::vector<double> minimalSeconds;
    std::vector<double> ratios;
    for (auto _ : state)
    {
        std::filesystem::remove_all(profile);
        const std::optional<Run> run = TimeProcess(game);
        if (!run)
            return state.SkipWithError("The game could not start");
        if (!run->Succeeded)
            return state.SkipWithError("The game failed");
        state.SetIterationTime(run->Seconds);
        fastest = std::min(fastest, run->Seconds);
        cpu += run->CpuSeconds;

        state.PauseTiming();
        const std::optional<Run> least = TimeProcess(minimal);
        state.ResumeTiming();
        if (!least || !least->Succeeded)
            return state.SkipWithError("The minimal program failed");
        minimalSeconds.push_back(least->Seconds);
        ratios.push_back(run->Seconds / least->Seconds);
    }
    // A busy machine stretches the wall time most; these show what is ours.
    state.counters["fastest ms"] = fastest * 1000;
    state.counters["cpu ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["minimal ms"] = Median(minimalSeconds) * 1000;
    state.counters["x minimal"] = Median(ratios);
}
BENCHMARK(StartToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
