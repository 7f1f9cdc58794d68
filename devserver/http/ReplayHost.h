#pragma once

#include "devserver/http/HttpServer.h"
#include "devserver/http/SeededReplays.h"

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

namespace DevServer
{
// The address path under which recorded battles are uploaded and downloaded.
inline constexpr std::string_view kReplayPath = "/replay";
// The folder of the replay format under it, which every key also begins with.
inline constexpr std::string_view kReplayFolder = "1.8.8";

// Keeps the recordings that clients upload, as "<folder>/<key>.replay" under `kReplayPath`, and serves them back. It
// holds a bounded number of bounded files, the oldest giving way first. The seeded battles are served beside them and
// never give way; their keys take no upload.
class ReplayHost
{
public:
    static constexpr size_t kMaxReplayBytes = 512 * 1024;
    static constexpr size_t kMaxReplays = 300;

    static bool IsReplayPath(std::string_view path);
    // A key is one plain segment of letters, digits, '.', '-' and '_'.
    static bool IsValidKey(std::string_view key);

    HttpReply Handle(const HttpQuery& query);
    std::optional<std::string> Find(std::string_view key) const;
    // Keeps a file as an upload would.
    void Store(const std::string& key, std::string body);
    // The keys held, oldest first.
    const std::deque<std::string>& Keys() const { return mOrder; }

    // Offers the seeded battles that the folder's list names, in its order. A missing list offers none; a battle
    // whose file is missing or too large, or whose key is no plain one of this format, is left out with a warning.
    void Seed(const std::filesystem::path& folder);
    const std::vector<SeededBattle>& Seeds() const { return mSeeds; }
    const SeededBattle* FindSeed(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> mReplays;
    std::deque<std::string> mOrder;
    std::vector<SeededBattle> mSeeds;
    std::map<std::string, std::string, std::less<>> mSeedFiles;
};
} // namespace DevServer
