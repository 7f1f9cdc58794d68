// Records the battles that the development server offers for watching before anybody has fought, beside the packed
// content. The files depend on the packed content and on the code that fights, records and lists them; a result made
// once for those is kept in the packer's cache and only copied, and files that have not changed are left alone. The
// screens of the other features take no part in a battle, so an edit of one needs no new recordings.

#include "devserver/http/SeededReplays.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/PackedContent.h"
#include "engine/platform/BuildPaths.h"
#include "tools/seeds/Seeder.h"

#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The code that the files depend on: this program and the driver that plays, the battles and the arena that starts
// and stores them, the rules, state and tables that the fighters follow, the messages, the engine, and the
// development server that invents the players and keeps the recordings.
constexpr const char* kCode[] = {"tools/seeds", "tools/driver", "src/battle", "src/arena",
                                 "src/core",    "src/net",      "src/engine", "devserver"};

fs::path UserCacheFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return cache;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache";
    return fs::temp_directory_path();
}

std::vector<fs::path> FilesBelow(const fs::path& path)
{
    std::vector<fs::path> files;
    if (fs::is_regular_file(path))
        files.push_back(path);
    else if (fs::is_directory(path))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

std::string InputsDigest()
{
    const PackedContent content = PackedContent::Installed();
    std::string digests = Crypto::Md5Hex(Files::Read(content.CdnFolder() / PackedContent::kListName));
    digests += Crypto::Md5Hex(Files::Read(content.BuiltInFile()));
    for (const char* code : kCode)
        for (const fs::path& file : FilesBelow(BuildPaths::Source() / code))
            digests += Crypto::Md5Hex(file.lexically_relative(BuildPaths::Source()).string() + Files::Read(file));
    return Crypto::Md5Hex(digests);
}

std::map<std::string, std::string> ReadFolder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::path& file : FilesBelow(folder))
        files[file.filename().string()] = Files::Read(file);
    return files;
}

// The cache keeps the results of the last few changes, which several checkouts and presets may be using.
void KeepNewest(const fs::path& cache)
{
    constexpr size_t kKept = 8;
    std::vector<fs::directory_entry> results(fs::directory_iterator(cache), {});
    std::ranges::sort(results, std::greater(), [](const fs::directory_entry& one) { return one.last_write_time(); });
    for (size_t index = kKept; index < results.size(); ++index)
    {
        std::error_code gone;
        fs::remove_all(results[index].path(), gone);
    }
}

// The list is written last, so a folder with one is whole.
void WriteFolder(const fs::path& folder, const std::map<std::string, std::string>& files)
{
    const std::string list(DevServer::SeededReplays::kListName);
    for (const auto& [name, bytes] : files)
        if (name != list && Files::TryRead(folder / name) != bytes)
            Files::WriteAtomically(folder / name, bytes);
    for (const fs::path& file : FilesBelow(folder))
        if (!files.contains(file.filename().string()))
            fs::remove(file);
    if (Files::TryRead(folder / list) != files.at(list))
        Files::WriteAtomically(folder / list, files.at(list));
}
} // namespace

// seed-replays [FOLDER]: into FOLDER, or beside this build's packed content.
int main(int argc, char** argv)
try
{
    const fs::path output = argc > 1 ? fs::path(argv[1]) : BuildPaths::SeededReplays();
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("SDL_AUDIODRIVER", "dummy", true);
    const auto began = std::chrono::steady_clock::now();
    const fs::path cached = UserCacheFolder() / "lanternfall/pack/replays" / InputsDigest();
    std::map<std::string, std::string> files;
    if (fs::exists(cached / DevServer::SeededReplays::kListName))
        files = ReadFolder(cached);
    else
    {
        files = Seeder::RecordBattles();
        // Other builds share the cache: a folder appears there whole, and the first one to appear stays.
        const fs::path making = fmt::format("{}.{}", cached.string(), getpid());
        fs::remove_all(making);
        WriteFolder(making, files);
        std::error_code taken;
        fs::rename(making, cached, taken);
        fs::remove_all(making);
        KeepNewest(cached.parent_path());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        size_t bytes = 0;
        for (const auto& [name, file] : files)
            bytes += file.size();
        fmt::print("Recorded {} seeded battles, {} bytes, in {:.1f} s\n", files.size() - 1, bytes, seconds);
    }
    WriteFolder(output, files);
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    fmt::print(stderr, "Seeding the replays failed: {}\n", error.what());
    return EXIT_FAILURE;
}
