#include "devserver/http/ReplayHost.h"

#include "engine/io/Files.h"
#include "engine/runtime/Log.h"

#include <algorithm>

namespace DevServer
{
namespace
{
constexpr std::string_view kExtension = ".replay";
constexpr size_t kMaxKeyLength = 120;
} // namespace

ReplayHost::ReplayHost() : mOwnDatabase(std::make_unique<Database>("")), mDatabase(mOwnDatabase.get())
{
    CreateTable(*mDatabase);
}

void ReplayHost::CreateTable(Database& database)
{
    database.Run("CREATE TABLE IF NOT EXISTS replays (id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT UNIQUE NOT NULL, "
                 "owner INTEGER NOT NULL, body TEXT, size INTEGER NOT NULL DEFAULT 0)");
    database.Run("CREATE INDEX IF NOT EXISTS replays_by_owner ON replays (owner, id)");
    // Files from before the sizes were kept learn them from the bodies.
    const bool hasSizes = !database.Run("SELECT 1 FROM pragma_table_info('replays') WHERE name = 'size'").empty();
    if (!hasSizes)
    {
        Database::Transaction adding(database);
        database.Run("ALTER TABLE replays ADD COLUMN size INTEGER NOT NULL DEFAULT 0");
        database.Run("UPDATE replays SET size = length(CAST(body AS BLOB))");
        adding.Commit();
    }
    // Sums the sizes without reading the bodies.
    database.Run("CREATE INDEX IF NOT EXISTS replays_sizes ON replays (owner, size)");
}

void ReplayHost::Attach(Database& database)
{
    CreateTable(database);
    mDatabase = &database;
    mOwnDatabase.reset();
}

bool ReplayHost::IsReplayPath(std::string_view path)
{
    return path.starts_with(kReplayPath) && path.substr(kReplayPath.size()).starts_with('/');
}

bool ReplayHost::IsValidKey(std::string_view key)
{
    return !key.empty() && key.size() <= kMaxKeyLength &&
           std::ranges::all_of(key,
                               [](char letter) {
                                   return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
                                          (letter >= '0' && letter <= '9') || letter == '-' || letter == '_' ||
                                          letter == '.';
                               }) &&
           key != "." && key != "..";
}

HttpReply ReplayHost::Handle(const HttpQuery& query, std::optional<uint64_t> uploader)
{
    std::string_view name = std::string_view(query.Path).substr(kReplayPath.size() + 1);
    if (!name.starts_with(kReplayFolder) || name.substr(kReplayFolder.size()).substr(0, 1) != "/")
        return {.Status = 404, .Body = "Not found"};
    name.remove_prefix(kReplayFolder.size() + 1);
    if (!name.ends_with(kExtension))
        return {.Status = 404, .Body = "Not found"};
    name.remove_suffix(kExtension.size());
    if (!IsValidKey(name))
        return {.Status = 400, .Body = "Bad replay key"};
    if (!query.IsPut)
    {
        const std::optional<std::string> found = Find(name);
        if (!found)
            return {.Status = 404, .Body = "Not found"};
        return {.Body = *found, .ContentType = "application/octet-stream"};
    }
    if (mSeedFiles.contains(name))
        return {.Status = 409, .Body = "A seeded replay keeps its key"};
    if (!uploader)
        return {.Status = 401, .Body = "A replay is stored only for a logged-in player"};
    if (OwnerOf(name))
        return {.Status = 409, .Body = "That key holds a replay already"};
    if (query.Body.empty() || query.Body.size() > kMaxReplayBytes)
        return {.Status = 413, .Body = "A replay must hold something and be no larger than the cap"};
    Database::Transaction transaction(*mDatabase);
    Store(std::string(name), query.Body, *uploader);
    transaction.Commit();
    return {.Body = "OK"};
}

void ReplayHost::Store(const std::string& key, std::string body, uint64_t owner)
{
    const Database::Value account = static_cast<int64_t>(owner);
    const auto size = static_cast<int64_t>(body.size());
    mDatabase->Run("INSERT OR REPLACE INTO replays (key, owner, body, size) VALUES (?, ?, ?, ?)",
                   {key, account, std::move(body), size});
    mDatabase->Run("DELETE FROM replays WHERE owner = ? AND id NOT IN "
                   "(SELECT id FROM replays WHERE owner = ? ORDER BY id DESC LIMIT ?)",
                   {account, account, kReplaysPerAccount});
    const auto stored = [&] {
        return std::get<int64_t>(
            mDatabase->Run("SELECT coalesce(sum(size + ?), 0) FROM replays", {kReplayRowBytes})[0][0]);
    };
    for (int64_t total = stored(); total > kStoredReplayBytes; total = stored())
        mDatabase->Run("DELETE FROM replays WHERE id = (SELECT min(id) FROM replays WHERE owner = (SELECT owner FROM "
                       "replays GROUP BY owner ORDER BY sum(size + ?1) DESC, owner LIMIT 1))",
                       {kReplayRowBytes});
}

std::optional<std::string> ReplayHost::Find(std::string_view key) const
{
    if (const auto seed = mSeedFiles.find(key); seed != mSeedFiles.end())
        return seed->second;
    const auto rows = mDatabase->Run("SELECT body FROM replays WHERE key = ?", {std::string(key)});
    return rows.empty() ? std::nullopt : std::optional(std::get<std::string>(rows[0][0]));
}

std::optional<uint64_t> ReplayHost::OwnerOf(std::string_view key) const
{
    const auto rows = mDatabase->Run("SELECT owner FROM replays WHERE key = ?", {std::string(key)});
    return rows.empty() ? std::nullopt : std::optional(static_cast<uint64_t>(std::get<int64_t>(rows[0][0])));
}

void ReplayHost::Seed(const std::filesystem::path& folder)
{
    mSeeds.clear();
    mSeedFiles.clear();
    const std::optional<std::string> list = Files::TryRead(folder / SeededReplays::kListName);
    if (!list)
        return;
    std::vector<SeededBattle> battles;
    try
    {
        battles = SeededReplays::ReadList(*list);
    }
    catch (const std::exception& error)
    {
        Log::Warning(error.what());
        return;
    }
    for (SeededBattle& battle : battles)
    {
        if (mSeeds.size() == SeededReplays::kMostSeeds)
            break;
        const bool plain = IsValidKey(battle.Key) && battle.Key.starts_with(kReplayFolder);
        std::optional<std::string> file =
            plain ? Files::TryRead(folder / (battle.Key + std::string(kExtension))) : std::nullopt;
        if (!file || file->empty() || file->size() > kMaxReplayBytes || mSeedFiles.contains(battle.Key))
        {
            Log::Warning("A seeded replay was left out: " + battle.Key.substr(0, kMaxKeyLength));
            continue;
        }
        mSeedFiles.emplace(battle.Key, std::move(*file));
        mSeeds.push_back(std::move(battle));
    }
}

const SeededBattle* ReplayHost::FindSeed(std::string_view key) const
{
    const auto found = std::ranges::find(mSeeds, key, &SeededBattle::Key);
    return found == mSeeds.end() ? nullptr : &*found;
}
} // namespace DevServer
