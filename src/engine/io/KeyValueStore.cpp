/*
 * Keeps settings as rows of one SQL table, each a text or a 64-bit integer under its key. The
 * typed getters and setters convert values, and `Find` and `Set` run the queries beneath them.
 * `Instance` serves the store of the current profile and opens another when that profile's file
 * changes. Opening tries the file, then a fresh one in its place, then a store in memory.
 */
#include "engine/io/KeyValueStore.h"

#include "engine/platform/Profile.h"
#include "engine/runtime/Log.h"

#include <memory>

namespace
{
// A damaged file must not keep the game from starting, so it is set aside; one that cannot be written gives way to a
// store in memory.
std::unique_ptr<KeyValueStore> OpenOrReplace(const std::filesystem::path& file)
try
{
    try
    {
        return std::make_unique<KeyValueStore>(file);
    }
    catch (const Database::Damaged& error)
    {
        Database::SetAside(file, error);
        // An exception from here or from setting the file aside leaves the inner handler and
        // reaches the outer one, which falls back to memory.
        return std::make_unique<KeyValueStore>(file);
    }
}
catch (const std::exception& error)
{
    Log::Error(std::string("The settings cannot be kept: ") + error.what());
    Profile::ReportUnwritable(file);
    return std::make_unique<KeyValueStore>("");
}
} // namespace

KeyValueStore& KeyValueStore::Instance()
{
    static std::unique_ptr<KeyValueStore> sStore;
    static std::filesystem::path sFile;
    // A change of file replaces the store, so a reference from an earlier call must not be kept
    // across it.
    if (const auto file = Profile::StoreFile(); file != sFile)
    {
        sStore = OpenOrReplace(file);
        sFile = file;
    }
    return *sStore;
}

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : mDatabase(file)
{
    mDatabase.Run("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value NOT NULL)");
    // A file that opens but takes no writes, such as a read-only one, fails here rather than at the first save.
    const Database::Transaction probe = Batch();
}

bool KeyValueStore::HasKey(std::string_view key)
{
    return Find(key).has_value();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback)
{
    const auto value = Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : std::string(fallback);
}

int KeyValueStore::GetInt(std::string_view key, int fallback)
{
    const auto value = Find(key);
    // The cast loses nothing for values written by `SetInt`, which widens an int.
    return value && std::holds_alternative<int64_t>(*value) ? static_cast<int>(std::get<int64_t>(*value)) : fallback;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}
void KeyValueStore::SetInt(std::string_view key, int value)
{
    Set(key, int64_t{value});
}
void KeyValueStore::DeleteKey(std::string_view key)
{
    mDatabase.Run("DELETE FROM entries WHERE key = ?", {std::string(key)});
}
void KeyValueStore::DeleteAll()
{
    mDatabase.Run("DELETE FROM entries");
}
void KeyValueStore::Flush()
{
    mDatabase.Run("PRAGMA wal_checkpoint(FULL)");
}

std::optional<Database::Value> KeyValueStore::Find(std::string_view key)
{
    auto rows = mDatabase.Run("SELECT value FROM entries WHERE key = ?", {std::string(key)});
    if (rows.empty())
        return std::nullopt;
    return std::move(rows[0][0]);
}

void KeyValueStore::Set(std::string_view key, const Database::Value& value)
{
    // The primary key on `key` is what makes this replace the old row instead of adding a second.
    mDatabase.Run("INSERT OR REPLACE INTO entries VALUES (?, ?)", {std::string(key), value});
}
