#include "devserver/account/AccountStore.h"

#include "engine/runtime/Strings.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace DevServer
{
namespace
{
JsonNode ParseColumn(const Database::Value& column)
{
    return boost::json::parse(std::get<std::string>(column));
}
uint64_t IdColumn(const Database::Row& row)
{
    return static_cast<uint64_t>(std::get<int64_t>(row[0]));
}
Database::Value IdValue(uint64_t id)
{
    return static_cast<int64_t>(id);
}
// Names are unique whatever their case, so they are looked up folded.
Database::Value NameKey(std::string_view name)
{
    return Strings::ToLower(name);
}

bool HasColumn(Database& database, std::string_view table, std::string_view column)
{
    return std::ranges::any_of(database.Run("SELECT name FROM pragma_table_info(?)", {std::string(table)}),
                               [&](const Database::Row& row) { return std::get<std::string>(row[0]) == column; });
}
} // namespace

void AccountStore::CreateTables(Database& database)
{
    database.Run(
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT, states TEXT)");
    database.Run("CREATE TABLE IF NOT EXISTS identities (identity TEXT PRIMARY KEY, account INTEGER)");
    database.Run("CREATE TABLE IF NOT EXISTS world (id INTEGER PRIMARY KEY, states TEXT)");
    database.Run("INSERT OR IGNORE INTO world VALUES (1, '{}')");
    // Databases from before the names were indexed learn them from the records.
    if (!HasColumn(database, "accounts", "name"))
    {
        database.Run("ALTER TABLE accounts ADD COLUMN name TEXT NOT NULL DEFAULT ''");
        database.Run("UPDATE accounts SET name = lower(coalesce(json_extract(record, '$.Name'), '')) "
                     "WHERE json_valid(record)");
    }
    database.Run("CREATE INDEX IF NOT EXISTS accounts_by_name ON accounts (name)");
}

AccountStore::AccountStore(Database& database, const Context& context)
    : mDatabase(database), mTransaction(database), mContext(context)
{
}

Account* AccountStore::Find(uint64_t id)
{
    if (const auto open = mOpen.find(id); open != mOpen.end())
        return &open->second;
    const auto rows = mDatabase.Run("SELECT record, states FROM accounts WHERE id = ?", {IdValue(id)});
    if (rows.empty())
        return nullptr;
    AccountRecord record;
    {
        // The record is read into its own types, so its tree is only a step: one block of memory, freed at once.
        boost::json::monotonic_resource memory;
        Stored::Read(boost::json::parse(std::get<std::string>(rows[0][0]), &memory), record);
    }
    FeatureStates states(ParseColumn(rows[0][1]).as_object());
    return &mOpen.try_emplace(id, mContext, std::move(record), std::move(states)).first->second;
}

Account* AccountStore::FindByIdentity(const std::string& identity)
{
    const auto rows = mDatabase.Run("SELECT account FROM identities WHERE identity = ?", {identity});
    return rows.empty() ? nullptr : Find(IdColumn(rows[0]));
}

Account* AccountStore::FindByName(std::string_view name)
{
    if (name.empty())
        return nullptr;
    const auto rows = mDatabase.Run("SELECT id FROM accounts WHERE name = ?", {NameKey(name)});
    return rows.empty() ? nullptr : Find(IdColumn(rows[0]));
}

std::vector<Account*> AccountStore::Newest(size_t count, uint64_t except)
{
    std::vector<Account*> accounts;
    for (const Database::Row& row : mDatabase.Run("SELECT id FROM accounts WHERE id != ? ORDER BY id DESC LIMIT ?",
                                                  {IdValue(except), static_cast<int64_t>(count)}))
        accounts.push_back(Find(IdColumn(row)));
    return accounts;
}

std::vector<Account*> AccountStore::All()
{
    std::vector<Account*> accounts;
    for (const Database::Row& row : mDatabase.Run("SELECT id FROM accounts ORDER BY id"))
        accounts.push_back(Find(IdColumn(row)));
    return accounts;
}

Account& AccountStore::Create()
{
    const uint64_t id =
        IdColumn(mDatabase.Run("INSERT INTO accounts (record, states) VALUES ('{}', '{}') RETURNING id")[0]);
    return mOpen.try_emplace(id, mContext, AccountRecord{.Id = id}).first->second;
}

void AccountStore::Link(const std::string& identity, const Account& account)
{
    mDatabase.Run("INSERT OR REPLACE INTO identities VALUES (?, ?)", {identity, IdValue(account.Id)});
}

void AccountStore::Delete(uint64_t id)
{
    mDatabase.Run("DELETE FROM identities WHERE account = ?", {IdValue(id)});
    mDatabase.Run("DELETE FROM accounts WHERE id = ?", {IdValue(id)});
}

FeatureStates& AccountStore::WorldStates()
{
    if (!mWorld)
        mWorld.emplace(ParseColumn(mDatabase.Run("SELECT states FROM world")[0][0]).as_object());
    return *mWorld;
}

void AccountStore::Commit()
{
    using boost::json::serialize;
    // Each tree is written out at once, so it is made in one block of memory that is freed whole.
    for (const auto& [id, account] : mOpen)
    {
        boost::json::monotonic_resource memory;
        mDatabase.Run("UPDATE accounts SET record = ?, states = ?, name = ? WHERE id = ?",
                      {serialize(Stored::Write<AccountRecord>(account, &memory)),
                       serialize(account.States().Write(&memory)), NameKey(account.Name), IdValue(id)});
    }
    if (mWorld)
    {
        boost::json::monotonic_resource memory;
        mDatabase.Run("UPDATE world SET states = ?", {serialize(mWorld->Write(&memory))});
    }
    mTransaction.Commit();
}
} // namespace DevServer
