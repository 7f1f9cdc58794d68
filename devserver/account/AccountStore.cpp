#include "devserver/account/AccountStore.h"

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
} // namespace

void AccountStore::CreateTables(Database& database)
{
    database.Run(
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT, states TEXT)");
    database.Run("CREATE TABLE IF NOT EXISTS identities (identity TEXT PRIMARY KEY, account INTEGER)");
    database.Run("CREATE TABLE IF NOT EXISTS world (id INTEGER PRIMARY KEY, states TEXT)");
    database.Run("INSERT OR IGNORE INTO world VALUES (1, '{}')");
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
    Stored::Read(ParseColumn(rows[0][0]), record);
    FeatureStates states(ParseColumn(rows[0][1]).as_object());
    return &mOpen.try_emplace(id, mContext, std::move(record), std::move(states)).first->second;
}

Account* AccountStore::FindByIdentity(const std::string& identity)
{
    const auto rows = mDatabase.Run("SELECT account FROM identities WHERE identity = ?", {identity});
    return rows.empty() ? nullptr : Find(IdColumn(rows[0]));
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
    for (const auto& [id, account] : mOpen)
        mDatabase.Run(
            "UPDATE accounts SET record = ?, states = ? WHERE id = ?",
            {serialize(Stored::Write<AccountRecord>(account)), serialize(account.States().Write()), IdValue(id)});
    if (mWorld)
        mDatabase.Run("UPDATE world SET states = ?", {serialize(mWorld->Write())});
    mTransaction.Commit();
}
} // namespace DevServer
