#pragma once

#include "devserver/http/HttpServer.h"
#include "devserver/http/SeededReplays.h"
#include "engine/io/Database.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace DevServer
{
// The address path under which recorded battles are uploaded and downloaded.
inline constexpr std::string_view kReplayPath = "/replay";
// The folder of the replay format under it, which every key also begins with.
inline constexpr std::string_view kReplayFolder = "1.8.8";

// Keeps the recordings that clients upload, as "<folder>/<key>.replay" under `kReplayPath`, and serves them back. An
// upload carries its player's login, and its key is that account's from then on: nobody stores under it again. Each
// account keeps its newest uploads within its allowance, a bounded number of bounded files, its own oldest giving way
// first; they go with the account. All of them together are bounded too (see `kStoredReplayBytes`). The seeded
// battles are served beside them, held apart and never giving way; their keys take no upload.
class ReplayHost
{
public:
    static constexpr size_t kMaxReplayBytes = 512 * 1024;
    // As many as the arena's records list.
    static constexpr int64_t kReplaysPerAccount = 30;
    static constexpr int64_t kReplayRowBytes = 1024;
    // What one account's uploads may hold together, each counted with `kReplayRowBytes` beside its file: two of the
    // largest, or thirty of several times the size of a long battle's.
    static constexpr int64_t kReplayBytesPerAccount = 2 * (int64_t{kMaxReplayBytes} + kReplayRowBytes);
    // What the uploads of all accounts together may hold, counted alike: nearly 128 accounts' allowances. Once it is
    // full, each account that holds uploads keeps a share of it, the store divided among them all, and an upload
    // makes room among the accounts that hold more than theirs: the newest account first, so that a crowd of new
    // accounts gives way among itself before an older player's uploads do. Only a file larger than its uploader's
    // share is refused.
    static constexpr int64_t kStoredReplayBytes = int64_t{128} << 20;

    // Keeps the uploads in memory until `Attach`.
    ReplayHost();

    static bool IsReplayPath(std::string_view path);
    // A key is one plain segment of letters, digits, '.', '-' and '_'.
    static bool IsValidKey(std::string_view key);
    static void CreateTable(Database& database);

    // From now on the uploads are kept in that database, which outlives this host, and last as long as it does. Its
    // requests' transactions include what the routes store.
    void Attach(Database& database);

    // `uploader` is the account whose login the request carries; an upload without one is refused.
    HttpReply Handle(const HttpQuery& query, std::optional<uint64_t> uploader = std::nullopt);
    std::optional<std::string> Find(std::string_view key) const;
    // The account that uploaded the file; none for a seed or a key that holds nothing.
    std::optional<uint64_t> OwnerOf(std::string_view key) const;
    // Keeps a file as that account's upload would, within the caller's transaction, in place of any that the key held;
    // false where the file is larger than the account's share of the full store, which leaves the rest as it was.
    bool Store(const std::string& key, std::string body, uint64_t owner);
    // Lets go of the account's uploads, within the caller's transaction, as the account is withdrawn.
    void Forget(uint64_t owner);

    // Offers the seeded battles that the folder's list names, in its order. A missing list offers none; a battle
    // whose file is missing or too large, or whose key is no plain one of this format, is left out with a warning.
    void Seed(const std::filesystem::path& folder);
    const std::vector<SeededBattle>& Seeds() const { return mSeeds; }
    const SeededBattle* FindSeed(std::string_view key) const;

private:
    HttpReply Download(std::string_view key) const;

    std::unique_ptr<Database> mOwnDatabase;
    Database* mDatabase;
    std::vector<SeededBattle> mSeeds;
    // Shared with the downloads under way, which a new seeding leaves as they were.
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> mSeedFiles;
};
} // namespace DevServer
