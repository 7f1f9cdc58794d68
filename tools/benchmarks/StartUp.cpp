#include "engine/runtime/ScopeGuard.h"
#include "tools/benchmarks/BenchGame.h"

#include <spawn.h>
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

    for (auto _ : state)
    {
        std::filesystem::remove_all(profile);
        const auto start = BenchClock::now();
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return state.SkipWithError("The game could not start");
        int status = 0;
        waitpid(child, &status, 0);
        state.SetIterationTime(SecondsSince(start));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("The game failed");
    }
}
BENCHMARK(StartToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
