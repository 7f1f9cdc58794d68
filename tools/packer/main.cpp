#include "engine/platform/BuildPaths.h"
#include "tools/packer/Packer.h"
#include "tools/packer/art/Svg.h"

#include <cstdio>
#include <cstdlib>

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
} // namespace

int main(int argc, char** argv)
try
{
    if (argc == 3 && std::string_view(argv[1]) == "--draw")
        return Svg::DrawStandardInput(argv[2]);
    Svg::DrawTextApart("/proc/self/exe");

    const std::filesystem::path project = BuildPaths::Source();
    const std::vector<std::string> errors =
        Packer::PackIfStale({.Content = project / "content",
                             .Output = BuildPaths::PackedContent(),
                             .Cache = UserCacheFolder() / "lanternfall/pack",
                             .Code = project / "tools/packer",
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
