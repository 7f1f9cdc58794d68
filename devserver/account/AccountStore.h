#pragma once

#include "devserver/account/Account.h"
#include "engine/io/Database.h"

namespace DevServer
{
// The database's accounts and shared state during one request. Nothing is kept unless `Commit` is reached.
class AccountStore
{
public:
    static void CreateTables(Database& database);

    AccountStore(Database& database, const Context& context);

    // Null when there is no such account.
    Account* Find(uint64_t id);
    // By a login's identity, such as a guest's device.
    Account* FindByIdentity(const std::string& identity);
    // Whatever the letters' case; null when nobody has that name.
    Account* FindByName(std::string_view name);
    // The `count` accounts made last, newest first, but for `except`.
    std::vector<Account*> Newest(size_t count, uint64_t except);
    std::vector<Account*> All();
    // An account with an id and nothing else.
    Account& Create();
    // From now on the identity logs in to that account.
    void Link(const std::string& identity, const Account& account);
    void Delete(uint64_t id);

    // State that belongs to no one account, such as the clans; a kind is declared as for `Account::State`.
    template <class T>
    T& World()
    {
        return WorldStates().Get<T>();
    }

    void Commit();

private:
    FeatureStates& WorldStates();

    Database& mDatabase;
    Database::Transaction mTransaction;
    Context mContext;
    std::map<uint64_t, Account> mOpen;
    std::optional<FeatureStates> mWorld;
};
} // namespace DevServer
