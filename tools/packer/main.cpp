#include "engine/platform/BuildPaths.h"
#include "tools/packer/Packer.h"
#include "tools/packer/art/Svg.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace
{
std::filesystem::path UserCacheFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return cache;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache";
    return std::filesystem::temp_directory_path();
}

// What the build allows (tools/build.sh): the packer is one of its jobs, and runs this many jobs of its own at once.
unsigned JobsAllowed()
{
    const char* jobs = std::getenv("JOBS");
    unsigned count = 0;
    if (jobs)
        std::from_chars(jobs, jobs + std::strlen(jobs), count);
    return count;
}
} // namespace

int main(int argc, char** argv)
try
{
    // The vector renderer spreads a filter over threads of its own, one for each core unless told: one is enough, as
    // the job that asked waits meanwhile. Set before anything is drawn, here and in the drawing processes, which
    // inherit it.
    setenv("RAYON_NUM_THREADS", "1", 1);
    if (argc == 3 && std::string_view(argv[1]) == "--draw")
        return Svg::DrawStandardInput(argv[2]);
    Svg::DrawTextApart("/proc/self/exe");

    const std::filesystem::path project = BuildPaths::Source();
    const std::vector<std::string> errors =
        Packer::PackIfStale({.Content = project / "content",
                             .Output = BuildPaths::PackedContent(),
                             .Cache = UserCacheFolder() / "lanternfall/pack",
                             .Code = project / "tools/packer",
                             .Jobs = JobsAllowed(),
                             .Warn = [](const std::string& warning) { fmt::print(stderr, "warning: {}\n", warning); }});
    for (const std::string& error : errors)
        fmt::print(stderr, "{}\n", error);
    return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
catch (const std::exception& error)
{
    fmt::print(stderr, "Packing failed: {}\n", error.what());
    return EXIT_FAILURE;
}
