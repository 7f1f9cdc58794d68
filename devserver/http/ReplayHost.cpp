/*
 * Turns a request path into a key, then serves the recording under it or stores the uploaded body
 * as a database row. A download looks among the seeded files in memory first and then in the
 * table; a small file is answered whole, while a larger one becomes a stream that the server reads
 * piece by piece. An upload passes a chain of refusals before `Store` plans which older rows give
 * way, deletes those and inserts the new one. `Handle` expects a path that `IsReplayPath` has
 * accepted. Seeding fills a list and a map that must keep the same keys.
 */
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
// Larger files are sent a piece at a time.
constexpr int64_t kSentWhole = 64 << 10;

// An upload read from its row a piece at a time. Should it give way meanwhile, the answer is cut short.
class StoredStream final : public HttpStream
{
public:
    StoredStream(Database& database, int64_t id, int64_t size) : mDatabase(database), mId(id), mSize(size) {}

    uint64_t Size() const override { return static_cast<uint64_t>(mSize); }
    std::string Read(uint64_t offset, size_t most) override
    {
        // SQLite counts from 1, so the piece at offset 16384 is asked for from 16385. The cast
        // makes `substr` count bytes rather than characters, in step with `Size`.
        const auto rows = mDatabase.Run("SELECT substr(CAST(body AS BLOB), ?, ?) FROM replays WHERE id = ?",
                                        {static_cast<int64_t>(offset) + 1, static_cast<int64_t>(most), mId});
        return rows.empty() ? std::string() : std::get<std::string>(rows[0][0]);
    }

private:
    Database& mDatabase;
    int64_t mId;
    int64_t mSize;
};

// A seeded file, which the host holds already.
class HeldStream final : public HttpStream
{
public:
    // Shares ownership of the file, so its bytes last until the download ends even if `Seed`
    // clears the map meanwhile.
    explicit HeldStream(std::shared_ptr<const std::string> file) : mFile(std::move(file)) {}

    uint64_t Size() const override { return mFile->size(); }
    std::string Read(uint64_t offset, size_t most) override { return mFile->substr(offset, most); }

private:
    std::shared_ptr<const std::string> mFile;
};
} // namespace

ReplayHost::ReplayHost() : mOwnDatabase(std::make_unique<Database>("")), mDatabase(mOwnDatabase.get())
{
    CreateTable(*mDatabase);
}

void ReplayHost::CreateTable(Database& database)
{
    // AUTOINCREMENT never hands out an id again. A higher id therefore means a later upload, and a
    // stream that holds the id of a deleted row finds nothing rather than another file.
    database.Run("CREATE TABLE IF NOT EXISTS replays (id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT UNIQUE NOT NULL, "
                 "owner INTEGER NOT NULL, body TEXT, size INTEGER NOT NULL DEFAULT 0)");
    database.Run("CREATE INDEX IF NOT EXISTS replays_by_owner ON replays (owner, id)");
    // Files from before the sizes were kept learn them from the bodies.
    const bool hasSizes = !database.Run("SELECT 1 FROM pragma_table_info('replays') WHERE name = 'size'").empty();
    if (!hasSizes)
    {
        // The column and its values are committed together. Were the column kept alone, the next
        // call would find it, skip this block and leave every old size at 0.
        Database::Transaction adding(database);
        database.Run("ALTER TABLE replays ADD COLUMN size INTEGER NOT NULL DEFAULT 0");
        database.Run("UPDATE replays SET size = length(CAST(body AS BLOB))");
        adding.Commit();
    }
    // Sums the sizes, and lists an account's, without reading the bodies.
    database.Run("CREATE INDEX IF NOT EXISTS replays_sizes ON replays (owner, size)");
    // Both of these indexes name the size column, so they come after the step that adds it to an
    // older table.
    database.Run("CREATE INDEX IF NOT EXISTS replays_owned ON replays (owner, id, size)");
}

void ReplayHost::Attach(Database& database)
{
    // The table is prepared before the switch, and the pointer moves before the old database is
    // released. Uploads already held in memory are not copied over.
    CreateTable(database);
    mDatabase = &database;
    mOwnDatabase.reset();
}

bool ReplayHost::IsReplayPath(std::string_view path)
{
    // The slash must follow directly, so "/replays/a" is not taken. `Handle` relies on it when it
    // skips one character past the prefix.
    return path.starts_with(kReplayPath) && path.substr(kReplayPath.size()).starts_with('/');
}

bool ReplayHost::IsValidKey(std::string_view key)
{
    // Neither '/' nor '%' passes, so a key stays one path segment and has nothing left to decode.
    // The dot names are refused separately because their letters alone would pass.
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
    // For "/replay/1.8.8/a.replay" the steps leave "1.8.8/a.replay", then "a.replay", then the key
    // "a". The views point into the query's path, so nothing is copied.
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
        return Download(name);
    // `Download` looks at the seeds first, so an upload stored under such a key could never be
    // fetched.
    if (mSeedFiles.contains(name))
        return {.Status = 409, .Body = "A seeded replay keeps its key"};
    if (!uploader)
        return {.Status = 401, .Body = "A replay is stored only for a logged-in player"};
    // Even the key's own uploader is refused here. `Store` by itself would replace the file.
    if (OwnerOf(name))
        return {.Status = 409, .Body = "That key holds a replay already"};
    if (query.Body.empty() || query.Body.size() > kMaxReplayBytes)
        return {.Status = 413, .Body = "A replay must hold something and be no larger than the cap"};
    // The rows that give way and the new one are committed as one; a refusal returns before the
    // commit.
    Database::Transaction transaction(*mDatabase);
    if (!Store(std::string(name), query.Body, *uploader))
        return {.Status = 507, .Body = "The replay is larger than the player's share of the full store"};
    transaction.Commit();
    return {.Body = "OK"};
}

bool ReplayHost::Store(const std::string& key, std::string body, uint64_t owner)
{
    const Database::Value account = static_cast<int64_t>(owner);
    // The fixed row cost is counted with every file, so that many tiny uploads also fill the
    // allowance.
    const int64_t size = static_cast<int64_t>(body.size()) + kReplayRowBytes;
    const auto sumOf = [](const std::vector<Database::Row>& rows) { return std::get<int64_t>(rows[0][0]); };
    // A file that the key held already gives way to the new one.
    mDatabase->Run("DELETE FROM replays WHERE key = ?", {key});
    // Both read the sizes from their indexes alone, not the files.
    const int64_t stored = sumOf(mDatabase->Run("SELECT coalesce(sum(size + ?), 0) FROM replays", {kReplayRowBytes}));
    // The account's own, newest first: as many stay beside the new one as its allowance holds.
    const auto own =
        mDatabase->Run("SELECT id, size + ? FROM replays WHERE owner = ? ORDER BY id DESC", {kReplayRowBytes, account});
    int64_t ownBytes = 0;
    for (const Database::Row& row : own)
        ownBytes += std::get<int64_t>(row[1]);
    // `kept` counts the newest uploads that stay, and the extra 1 is the new file: of 30 small
    // ones, 29 stay. The first that does not fit ends the run, even if an older, smaller one
    // would. Beside a new file of the largest size, counted as 525312 bytes, one more such file
    // exactly reaches the allowance of 1050624.
    size_t kept = 0;
    int64_t keptBytes = size;
    while (kept < own.size() && static_cast<int64_t>(kept) + 1 < kReplaysPerAccount &&
           keptBytes + std::get<int64_t>(own[kept][1]) <= kReplayBytesPerAccount)
        keptBytes += std::get<int64_t>(own[kept++][1]);
    std::vector<int64_t> givingWay;
    for (size_t given = kept; given < own.size(); ++given)
        givingWay.push_back(std::get<int64_t>(own[given][0]));

    // What the store would hold beyond its limit, with the account's present rows swapped for
    // those that stay and the new file. Zero or less means that it fits.
    int64_t excess = stored - ownBytes + keptBytes - kStoredReplayBytes;
    if (excess > 0)
    {
        // A full store makes room among the accounts that hold more than their share of it, the newest account
        // first, each down to its share, its own oldest first. The uploader is one of them.
        std::map<int64_t, int64_t> holdings;
        for (const Database::Row& row :
             mDatabase->Run("SELECT owner, sum(size + ?) FROM replays GROUP BY owner", {kReplayRowBytes}))
            holdings.emplace(std::get<int64_t>(row[0]), std::get<int64_t>(row[1]));
        // Enters the uploader with its planned total, even if it had no rows yet, so the division
        // below never meets an empty map. With 256 holders the share is 524288 bytes, just less
        // than the largest file with its row cost, which may then be refused.
        holdings[static_cast<int64_t>(owner)] = keptBytes;
        const int64_t share = kStoredReplayBytes / static_cast<int64_t>(holdings.size());
        for (auto holder = holdings.rbegin(); excess > 0 && holder != holdings.rend(); ++holder)
        {
            if (holder->first == static_cast<int64_t>(owner))
            {
                // `own` is newest first, so stepping `kept` back gives the oldest upload still
                // staying. Those beyond it are listed already and must not be counted twice. The
                // new file itself is never dropped here.
                while (excess > 0 && keptBytes > share && kept > 0)
                {
                    const Database::Row& oldest = own[--kept];
                    givingWay.push_back(std::get<int64_t>(oldest[0]));
                    keptBytes -= std::get<int64_t>(oldest[1]);
                    excess -= std::get<int64_t>(oldest[1]);
                }
                continue;
            }
            if (holder->second <= share)
                continue;
            for (const Database::Row& row : mDatabase->Run(
                     "SELECT id, size + ? FROM replays WHERE owner = ? ORDER BY id", {kReplayRowBytes, holder->first}))
            {
                // Tested before each row, so whole files go until the holder is at or below its
                // share. With 200 holders the share is about 655 KiB: an account with two files of
                // 400 KiB loses one and keeps 400 KiB.
                if (excess <= 0 || holder->second <= share)
                    break;
                givingWay.push_back(std::get<int64_t>(row[0]));
                holder->second -= std::get<int64_t>(row[1]);
                excess -= std::get<int64_t>(row[1]);
            }
        }
        // Only a file larger than the uploader's share finds no room.
        if (excess > 0)
            return false;
    }
    // Deleting waits until the new file is known to fit, so a refusal leaves all these rows in
    // place.
    for (const int64_t id : givingWay)
        mDatabase->Run("DELETE FROM replays WHERE id = ?", {id});
    // The size column holds the body's bytes alone; the queries add the row cost themselves.
    // `size` was taken before the body is moved away.
    mDatabase->Run("INSERT OR REPLACE INTO replays (key, owner, body, size) VALUES (?, ?, ?, ?)",
                   {key, account, std::move(body), size - kReplayRowBytes});
    return true;
}

void ReplayHost::Forget(uint64_t owner)
{
    mDatabase->Run("DELETE FROM replays WHERE owner = ?", {static_cast<int64_t>(owner)});
}

HttpReply ReplayHost::Download(std::string_view key) const
{
    constexpr std::string_view kType = "application/octet-stream";
    if (const auto seed = mSeedFiles.find(key); seed != mSeedFiles.end())
        return static_cast<int64_t>(seed->second->size()) <= kSentWhole
                   ? HttpReply{.Body = *seed->second, .ContentType = std::string(kType)}
                   : HttpReply{.Stream = std::make_shared<HeldStream>(seed->second), .ContentType = std::string(kType)};
    // Only the id and size are read here, so a large body is not loaded just to choose how to send
    // it.
    const auto rows = mDatabase->Run("SELECT id, size FROM replays WHERE key = ?", {std::string(key)});
    if (rows.empty())
        return {.Status = 404, .Body = "Not found"};
    const int64_t size = std::get<int64_t>(rows[0][1]);
    if (size <= kSentWhole)
        return {.Body = Find(key).value_or(""), .ContentType = std::string(kType)};
    // The stream follows the row's id, not the key, so a file stored later under the same key
    // cannot mix into this answer.
    return {.Stream = std::make_shared<StoredStream>(*mDatabase, std::get<int64_t>(rows[0][0]), size),
            .ContentType = std::string(kType)};
}

std::optional<std::string> ReplayHost::Find(std::string_view key) const
{
    if (const auto seed = mSeedFiles.find(key); seed != mSeedFiles.end())
        return *seed->second;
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
    // Cleared first, so a missing or unreadable list leaves no seeds from an earlier call.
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
        // The limit counts the battles accepted so far; those left out use up no place.
        if (mSeeds.size() == SeededReplays::kMostSeeds)
            break;
        // The key is checked before it becomes part of a file name, so that it cannot lead out of
        // the folder.
        const bool plain = IsValidKey(battle.Key) && battle.Key.starts_with(kReplayFolder);
        std::optional<std::string> file =
            plain ? Files::TryRead(folder / (battle.Key + std::string(kExtension))) : std::nullopt;
        // When a key is listed twice, the first entry with a usable file wins, which keeps the
        // list and the map in step.
        if (!file || file->empty() || file->size() > kMaxReplayBytes || mSeedFiles.contains(battle.Key))
        {
            // The key may have failed its check, so its length in the log is capped.
            Log::Warning("A seeded replay was left out: " + battle.Key.substr(0, kMaxKeyLength));
            continue;
        }
        // The map copies the key before the next line moves the battle away.
        mSeedFiles.emplace(battle.Key, std::make_shared<const std::string>(std::move(*file)));
        mSeeds.push_back(std::move(battle));
    }
}

const SeededBattle* ReplayHost::FindSeed(std::string_view key) const
{
    // The pointer leads into the list of seeds and holds only until the next `Seed`.
    const auto found = std::ranges::find(mSeeds, key, &SeededBattle::Key);
    return found == mSeeds.end() ? nullptr : &*found;
}
} // namespace DevServer
