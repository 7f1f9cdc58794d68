#include "engine/platform/BuildPaths.h"
#include "tools/packer/Packer.h"
#include "tools/packer/art/Svg.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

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

// What the build allows (tools/build.sh): the packer is one of its jobs, and runs this many jobs of its own at once,
// one for each core unless JOBS says.
unsigned JobsAllowed()
{
    unsigned count = 0;
    if (const char* jobs = std::getenv("JOBS"))
        std::from_chars(jobs, jobs + std::strlen(jobs), count);
    return count > 0 ? count : std::max(1u, std::thread::hardware_concurrency());
}
} // namespace

int main(int argc, char** argv)
try
{
    // The libraries under the packer start threads of their own, one for each core unless told. The vector renderer's
    // draw a filter while the job that asked waits, so one is enough; the software rasteriser's photograph the
    // portraits, one at a time on the main thread, so they take the packer's share. Set before either starts, here and
    // in the drawing processes, which inherit them.
    const unsigned jobs = JobsAllowed();
    setenv("RAYON_NUM_THREADS", "1", 1);
    setenv("LP_NUM_THREADS", std::to_string(jobs).c_str(), 1);
    if (argc == 3 && std::string_view(argv[1]) == "--draw")
        return Svg::DrawStandardInput(argv[2]);
    Svg::DrawTextApart("/proc/self/exe");

    const std::filesystem::path project = BuildPaths::Source();
    const std::vector<std::string> errors =
        Packer::PackIfStale({.Content = project / "content",
                             .Output = BuildPaths::PackedContent(),
                             .Cache = UserCacheFolder() / "lanternfall/pack",
                             .Code = project / "tools/packer",
                             .Jobs = jobs,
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
