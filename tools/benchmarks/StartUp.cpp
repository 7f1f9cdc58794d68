#include "engine/runtime/ScopeGuard.h"
#include "tools/benchmarks/BenchGame.h"

#include <limits>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Goal: at most 0.5 s from starting the game to its first frame, with a new profile. It times the whole process, which
// quits after that frame, so its own ending counts too. The game is built beside this program.
void StartToFirstFrame(benchmark::State& state)
{
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lanternfall";
    const auto profile = std::filesystem::temp_directory_path() / fmt::format("lanternfall-start-{}", getpid());
    const ScopeGuard removeProfile([&] { std::filesystem::remove_all(profile); });
    std::vector<std::string> arguments{game.string(), "--frames", "1", "--profile", profile.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    double fastest = std::numeric_limits<double>::max();
    double cpu = 0;
    for (auto _ : state)
    {
        std::filesystem::remove_all(profile);
        const auto start = BenchClock::now();
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return state.SkipWithError("The game could not start");
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        fastest = std::min(fastest, seconds);
        for (const timeval& time : {usage.ru_utime, usage.ru_stime})
            cpu += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("The game failed");
    }
    // A busy machine stretches the wall time most; these two show what is ours.
    state.counters["fastest ms"] = fastest * 1000;
    state.counters["cpu ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
