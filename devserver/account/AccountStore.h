#pragma once

#include "devserver/account/Account.h"
#include "engine/io/Database.h"

#include <boost/json/monotonic_resource.hpp>
#include <functional>
#include <set>

namespace DevServer
{
// A ranking kept in a table of its own as accounts change, so that its top rows and a player's place are read without
// opening every account: `const Board kSeason("raidSeason", SeasonEntry);`. An account has one row at most, with its
// points and what the board shows of it.
struct Board
{
    // What a row shows of its account.
    struct Shown
    {
        std::string Name;
        int Level = 0;
        int Nation = 0;
        int Grade = 0;

        bool operator==(const Shown&) const = default;
    };
    struct Entry
    {
        int64_t Points = 0;
        Shown Looks;
        // What is shown may change without the account changing, as a season ends: a row read later is made afresh.
        DateTime ShownUntil = DateTime::Max();

        bool operator==(const Entry&) const = default;
    };
    // Nothing while the account has no place on the board.
    using Rule = std::optional<Entry> (*)(const Context&, Account&);

    Board(const char* name, Rule rule);
    static const std::vector<const Board*>& All();

    const char* Name;
    Rule EntryOf;
};

// The accounts that requests have left, read already, so that the next request to open one reads nothing, and the
// pages made of the boards' first rows. It holds while nobody else writes the database: `Check` forgets everything
// once another connection has.
class AccountCache
{
public:
    // Text made of a board's first rows (see `AccountStore::Page`).
    struct Page
    {
        std::string Text;
        // When a row it shows is to be made afresh.
        DateTime Until = DateTime::Max();
    };
    using PageKey = std::pair<const Board*, std::string>;

    struct Kept
    {
        AccountRecord Record;
        // The record as stored, to tell whether it changed.
        AccountRecord Stored;
        FeatureStates States;
        uint64_t LastUse = 0;
    };

    // At the start of a request's transaction.
    void Check(Database& database);
    // The account leaves the cache until it is kept again, as a request that fails must not leave its changes here.
    std::optional<Kept> Take(uint64_t id);
    void Keep(uint64_t id, Kept kept);
    void Forget(uint64_t id) { mKept.erase(id); }
    void Clear();
    // Lets go of the accounts used least lately, beyond the number kept.
    void Trim();

    // Null when no page is kept, or its rows are to be made afresh by `now`.
    const Page* FindPage(const PageKey& key, DateTime now) const;
    void KeepPage(PageKey key, Page page);
    // Once a row of the board has changed.
    void ForgetPages(const Board& board);

    // A board's row as read before, or nothing; null where none is kept, or it is to be made afresh by `now`.
    using RowKey = std::pair<const Board*, uint64_t>;
    const Board::Entry* FindRow(const RowKey& key, DateTime now) const;
    // The row as it is stored, however long ago it was made; null where none is kept.
    const Board::Entry* KnownRow(const RowKey& key) const;
    void KeepRow(const RowKey& key, Board::Entry entry);
    // Whether the account is known to have no row on the board, as a request that committed left it.
    bool KnownAbsent(const RowKey& key) const { return mAbsent.contains(key); }
    void KeepAbsent(const RowKey& key);

    // The state that belongs to no one account, as the last request left it; it leaves the cache as an account does.
    std::optional<FeatureStates> TakeWorld() { return std::exchange(mWorld, std::nullopt); }
    void KeepWorld(FeatureStates world) { mWorld = std::move(world); }

private:
    static constexpr size_t kMostKept = 512;

    std::optional<int64_t> mDataVersion;
    std::map<uint64_t, Kept> mKept;
    // As many as the routes name.
    std::map<PageKey, Page> mPages;
    std::map<RowKey, Board::Entry> mRows;
    std::set<RowKey> mAbsent;
    std::optional<FeatureStates> mWorld;
    uint64_t mUses = 0;
};

// The database's accounts and shared state during one request. Nothing is kept unless `Commit` is reached.
class AccountStore
{
public:
    // Whether the boards were new, and so are to be filled from the accounts there are (see `FillBoards`).
    static bool CreateTables(Database& database);

    // A store that is begun `reading` takes the right to write only as it first writes (`Writes`). It fails with
    // this where another connection has written since the store began, or is writing: the request is to start again,
    // with a store that writes from the start.
    struct Contended : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };
    enum class Begin
    {
        Reading,
        Writing,
    };

    // The accounts come from `cache` where it holds them, and go back to it once committed.
    AccountStore(Database& database, const Context& context, AccountCache* cache = nullptr,
                 Begin begin = Begin::Writing);
    AccountStore(const AccountStore&) = delete;
    ~AccountStore();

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

    // A board's first rows, by points from the most, then by the account's age, with what each shows.
    struct Placed
    {
        uint64_t Id = 0;
        int64_t Points = 0;
        Board::Shown Looks;
        DateTime ShownUntil = DateTime::Max();
    };
    std::vector<Placed> Top(const Board& board, size_t count);
    // What `write` makes of the board's first `count` rows, such as a ranking's page as an answer writes it. As every
    // player sees the same, the text is kept for the requests after, until a row of the board changes or is to be
    // made afresh. `name` tells apart the pages made of one board.
    using PageWriter = std::function<std::string(std::vector<Placed>)>;
    std::string Page(const Board& board, size_t count, std::string_view name, const PageWriter& write);
    // What the board shows of each of these accounts that has a row there, such as the members of a clan, without
    // opening them while their rows hold.
    std::map<uint64_t, Board::Shown> Shown(const Board& board, const std::vector<uint64_t>& ids);
    // How many accounts stand before this one on the board: more points, or as many and older. Nothing while it has
    // no place there.
    std::optional<int64_t> AccountsBefore(const Board& board, uint64_t id);
    // Every account's rows, for a database from before the boards.
    void FillBoards();

    // State that belongs to no one account, such as the clans; a kind is declared as for `Account::State`.
    // One of many records of a type is named where it is asked for.
    template <class T>
    T& World(std::string_view name = T::kName)
    {
        return WorldStates().Get<T>(name);
    }
    // The same for a request that only reads it, which is then neither compared nor written (`FeatureStates::View`).
    template <class T>
    const T& WorldView(std::string_view name = T::kName)
    {
        return WorldStates().View<T>(name);
    }
    void DropWorld(std::string_view name) { WorldStates().Drop(name); }
    bool HasWorld(std::string_view name) { return WorldStates().Has(name); }

    void Commit();
    // Before anything in the database is written, by the store or beside it.
    void Writes();

private:
    // Undone unless committed.
    class Transaction
    {
    public:
        Transaction(Database& database, Begin begin);
        Transaction(const Transaction&) = delete;
        ~Transaction();
        void Commit();

    private:
        Database& mDatabase;
        bool mCommitted = false;
    };

    FeatureStates& WorldStates();
    // The boards know what the accounts open now hold, so that a rank reads this request's own changes.
    void PlaceOpenAccounts();
    void Place(Account& account);
    void Changed(const Board& board);
    // The row as it is now, written when it changed; nothing when the account has no place on the board.
    std::optional<Board::Entry> Place(const Board& board, Account& account);

    Database& mDatabase;
    Transaction mTransaction;
    bool mWriting;
    Context mContext;
    AccountCache* mCache;
    std::map<uint64_t, Account> mOpen;
    // The records of the accounts as they were stored, so that an account left as it was is not written again.
    std::map<uint64_t, AccountRecord> mRead;
    std::set<uint64_t> mDeleted;
    std::optional<FeatureStates> mWorld;
    // The kinds of state that the commit wrote, by account, and of the world's.
    std::map<uint64_t, FeatureStates::Texts> mWritten;
    FeatureStates::Texts mWorldWritten;
    // The boards whose rows this request changed, which the pages kept from before no longer show.
    std::set<const Board*> mChangedBoards;
    // The rows read in this request, and those that it placed as they are now stored, or removed: kept for the next
    // request once it is committed.
    std::map<AccountCache::RowKey, Board::Entry> mReadRows;
    std::map<AccountCache::RowKey, std::optional<Board::Entry>> mPlacedRows;
    // The pages made in this request, kept for the next once it is committed.
    std::map<AccountCache::PageKey, AccountCache::Page> mPages;
    bool mCommitted = false;
};
} // namespace DevServer
