#include "devserver/account/AccountStore.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <fmt/format.h>

namespace DevServer
{
namespace
{
uint64_t IdColumn(const Database::Row& row)
{
    return static_cast<uint64_t>(std::get<int64_t>(row[0]));
}
// A moment as stored; one out of range stands for the earliest or the latest.
DateTime MomentColumn(const Database::Value& value)
{
    return DateTime::FromTicks(std::clamp<int64_t>(std::get<int64_t>(value), 0, DateTime::Max().Ticks()));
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

bool HasTable(Database& database, std::string_view table)
{
    return !database.Run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)}).empty();
}

std::vector<const Board*>& Boards()
{
    static std::vector<const Board*> sBoards;
    return sBoards;
}
} // namespace

Board::Board(const char* name, Rule rule) : Name(name), EntryOf(rule)
{
    Boards().push_back(this);
}

const std::vector<const Board*>& Board::All()
{
    return Boards();
}

bool AccountStore::CreateTables(Database& database)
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
    // Each kind of state has a row of its own, so that a request reads and writes only the kinds that it uses.
    // Databases from before kept them in one text per account, and one for the world, which move here at once.
    if (!HasTable(database, "account_states"))
    {
        Database::Transaction moving(database);
        database.Run(
            "CREATE TABLE account_states (account INTEGER, kind TEXT, state TEXT, PRIMARY KEY (account, kind)) "
            "WITHOUT ROWID");
        database.Run("CREATE TABLE IF NOT EXISTS world_states (kind TEXT PRIMARY KEY, state TEXT)");
        database.Run("INSERT INTO account_states SELECT accounts.id, kinds.key, kinds.value FROM accounts, "
                     "json_each(accounts.states) AS kinds WHERE json_valid(accounts.states)");
        database.Run("INSERT OR IGNORE INTO world_states SELECT kinds.key, kinds.value FROM world, "
                     "json_each(world.states) AS kinds WHERE json_valid(world.states)");
        database.Run("UPDATE accounts SET states = '{}' WHERE json_valid(states)");
        database.Run("UPDATE world SET states = '{}' WHERE json_valid(states)");
        moving.Commit();
    }
    // A board's rows keep what they show of their accounts in columns, so that its index alone gives them in order.
    // Files from before kept that in one text per row, which moves to the columns at once; those rows are made
    // afresh from their accounts as they are next read.
    const bool newBoards = !HasTable(database, "boards");
    const bool looksInText = !newBoards && !HasColumn(database, "boards", "name");
    Database::Transaction moving(database);
    if (looksInText)
    {
        database.Run("DROP INDEX IF EXISTS boards_in_order");
        database.Run("ALTER TABLE boards RENAME TO boards_before");
    }
    database.Run("CREATE TABLE IF NOT EXISTS boards (board TEXT, account INTEGER, points INTEGER, name TEXT, "
                 "level INTEGER, nation INTEGER, grade INTEGER, until INTEGER, PRIMARY KEY (board, account)) "
                 "WITHOUT ROWID");
    if (looksInText)
    {
        database.Run("INSERT INTO boards SELECT board, account, points, coalesce(json_extract(looks, '$.name'), ''), "
                     "coalesce(json_extract(looks, '$.level'), 0), coalesce(json_extract(looks, '$.nationId'), 0), "
                     "coalesce(json_extract(looks, '$.grade'), 0), 0 FROM (SELECT board, account, points, "
                     "CASE WHEN json_valid(shown) THEN shown ELSE '{}' END AS looks FROM boards_before)");
        database.Run("DROP TABLE boards_before");
    }
    database.Run("CREATE INDEX IF NOT EXISTS boards_in_order ON boards (board, points DESC, account, name, level, "
                 "nation, grade, until)");
    moving.Commit();
    return newBoards && !database.Run("SELECT 1 FROM accounts LIMIT 1").empty();
}

void AccountCache::Check(Database& database)
{
    // It changes when another connection commits, and only then.
    const int64_t version = std::get<int64_t>(database.Run("PRAGMA data_version")[0][0]);
    if (mDataVersion != version)
        Clear();
    mDataVersion = version;
}

void AccountCache::Clear()
{
    mKept.clear();
    mPages.clear();
    mRows.clear();
    mAbsent.clear();
    mWorld.reset();
}

const Board::Entry* AccountCache::FindRow(const RowKey& key, DateTime now) const
{
    const auto row = mRows.find(key);
    return row != mRows.end() && now < row->second.ShownUntil ? &row->second : nullptr;
}

const Board::Entry* AccountCache::KnownRow(const RowKey& key) const
{
    const auto row = mRows.find(key);
    return row != mRows.end() ? &row->second : nullptr;
}

void AccountCache::KeepRow(const RowKey& key, Board::Entry entry)
{
    mAbsent.erase(key);
    mRows.insert_or_assign(key, std::move(entry));
}

void AccountCache::KeepAbsent(const RowKey& key)
{
    mRows.erase(key);
    mAbsent.insert(key);
}

const AccountCache::Page* AccountCache::FindPage(const PageKey& key, DateTime now) const
{
    const auto page = mPages.find(key);
    return page != mPages.end() && now < page->second.Until ? &page->second : nullptr;
}

void AccountCache::KeepPage(PageKey key, Page page)
{
    mPages.insert_or_assign(std::move(key), std::move(page));
}

void AccountCache::ForgetPages(const Board& board)
{
    std::erase_if(mPages, [&](const auto& page) { return page.first.first == &board; });
}

std::optional<AccountCache::Kept> AccountCache::Take(uint64_t id)
{
    auto kept = mKept.extract(id);
    if (kept.empty())
        return std::nullopt;
    return std::move(kept.mapped());
}

void AccountCache::Keep(uint64_t id, Kept kept)
{
    kept.LastUse = ++mUses;
    // Not assigned over the one kept before, whose trees of states would take the new one's into their memory.
    mKept.erase(id);
    mKept.emplace(id, std::move(kept));
}

void AccountCache::Trim()
{
    if (mKept.size() <= kMostKept)
        return;
    std::vector<uint64_t> uses;
    uses.reserve(mKept.size());
    for (const auto& [id, kept] : mKept)
        uses.push_back(kept.LastUse);
    std::ranges::nth_element(uses, uses.end() - kMostKept);
    const uint64_t oldestKept = *(uses.end() - kMostKept);
    std::erase_if(mKept, [&](const auto& entry) { return entry.second.LastUse < oldestKept; });
}

AccountStore::Transaction::Transaction(Database& database, Begin begin) : mDatabase(database)
{
    mDatabase.Run(begin == Begin::Reading ? "BEGIN" : "BEGIN IMMEDIATE");
}

AccountStore::Transaction::~Transaction()
{
    if (mCommitted)
        return;
    try
    {
        mDatabase.Run("ROLLBACK");
    }
    catch (const std::exception& error)
    {
        Log::Warning(std::string("Development server: a request could not be undone: ") + error.what());
    }
}

void AccountStore::Transaction::Commit()
{
    mDatabase.Run("COMMIT");
    mCommitted = true;
}

AccountStore::AccountStore(Database& database, const Context& context, AccountCache* cache, Begin begin)
    : mDatabase(database),
      mTransaction(database, begin),
      mWriting(begin == Begin::Writing),
      mContext(context),
      mCache(cache)
{
    // The first statement of a transaction fixes what it reads, so the version is that of what the store reads.
    if (mCache)
        mCache->Check(mDatabase);
}

void AccountStore::Writes()
{
    if (mWriting)
        return;
    // Any statement that writes takes the right to, even one that changes nothing.
    try
    {
        mDatabase.Run("UPDATE world SET id = id WHERE 0");
    }
    catch (const std::runtime_error& error)
    {
        throw Contended(error.what());
    }
    mWriting = true;
}

Account* AccountStore::Find(uint64_t id)
{
    if (const auto open = mOpen.find(id); open != mOpen.end())
        return &open->second;
    if (std::optional<AccountCache::Kept> kept = mCache ? mCache->Take(id) : std::nullopt)
    {
        mRead.insert_or_assign(id, std::move(kept->Stored));
        kept->Record.Items.Untouch();
        return &mOpen.try_emplace(id, mContext, std::move(kept->Record), std::move(kept->States)).first->second;
    }
    const auto rows = mDatabase.Run("SELECT record, states FROM accounts WHERE id = ?", {IdValue(id)});
    if (rows.empty())
        return nullptr;
    // A text of states that could not move to its rows as the file was opened is damaged: the account stays shut
    // rather than start its states afresh.
    if (std::get<std::string>(rows[0][1]) != "{}")
        throw std::runtime_error("The stored states of account " + std::to_string(id) + " cannot be read");
    AccountRecord record;
    {
        boost::json::monotonic_resource memory;
        Stored::Read(boost::json::parse(std::get<std::string>(rows[0][0]), &memory), record);
    }
    // Kept to tell whether the record changed.
    record.Items.Untouch();
    mRead.insert_or_assign(id, record);
    FeatureStates::Texts states;
    for (Database::Row& row : mDatabase.Run("SELECT kind, state FROM account_states WHERE account = ?", {IdValue(id)}))
        states.emplace(std::move(std::get<std::string>(row[0])), std::move(std::get<std::string>(row[1])));
    return &mOpen.try_emplace(id, mContext, std::move(record), FeatureStates(std::move(states))).first->second;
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
    Writes();
    const uint64_t id =
        IdColumn(mDatabase.Run("INSERT INTO accounts (record, states) VALUES ('{}', '{}') RETURNING id")[0]);
    return mOpen.try_emplace(id, mContext, AccountRecord{.Id = id}).first->second;
}

void AccountStore::Link(const std::string& identity, const Account& account)
{
    Writes();
    mDatabase.Run("INSERT OR REPLACE INTO identities VALUES (?, ?)", {identity, IdValue(account.Id)});
}

void AccountStore::Delete(uint64_t id)
{
    Writes();
    mDatabase.Run("DELETE FROM identities WHERE account = ?", {IdValue(id)});
    for (const Board* board : Board::All())
    {
        mPlacedRows.insert_or_assign({board, id}, std::nullopt);
        if (!mDatabase
                 .Run("DELETE FROM boards WHERE board = ? AND account = ? RETURNING 1",
                      {std::string(board->Name), IdValue(id)})
                 .empty())
            Changed(*board);
    }
    mDatabase.Run("DELETE FROM account_states WHERE account = ?", {IdValue(id)});
    mDatabase.Run("DELETE FROM accounts WHERE id = ?", {IdValue(id)});
    // The request may still read it, but it is neither written nor placed again.
    mDeleted.insert(id);
    if (mCache)
        mCache->Forget(id);
}

void AccountStore::Place(Account& account)
{
    for (const Board* board : Board::All())
        Place(*board, account);
}

std::optional<Board::Entry> AccountStore::Place(const Board& board, Account& account)
{
    std::optional<Board::Entry> entry = board.EntryOf(mContext, account);
    // A row known to hold already, as this request or a committed one before it left it, is not written again: a
    // request that placed its accounts once places them again as it ends, on every board.
    const AccountCache::RowKey key{&board, account.Id};
    if (const auto placed = mPlacedRows.find(key); placed != mPlacedRows.end())
    {
        if (placed->second == entry)
            return entry;
    }
    else if (mCache)
    {
        const Board::Entry* kept = entry ? mCache->KnownRow(key) : nullptr;
        if (entry ? kept && *kept == *entry : mCache->KnownAbsent(key))
            return entry;
    }
    Writes();
    mPlacedRows.insert_or_assign(key, entry);
    if (!entry)
    {
        if (!mDatabase
                 .Run("DELETE FROM boards WHERE board = ? AND account = ? RETURNING 1",
                      {std::string(board.Name), IdValue(account.Id)})
                 .empty())
            Changed(board);
        return entry;
    }
    // A row that holds already is left untouched, so that a request that changed nothing writes nothing.
    const Board::Shown& looks = entry->Looks;
    if (!mDatabase
             .Run("INSERT INTO boards VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO UPDATE SET points = "
                  "excluded.points, name = excluded.name, level = excluded.level, nation = excluded.nation, grade = "
                  "excluded.grade, until = excluded.until WHERE (points, name, level, nation, grade, until) != "
                  "(excluded.points, excluded.name, excluded.level, excluded.nation, excluded.grade, excluded.until) "
                  "RETURNING 1",
                  {std::string(board.Name), IdValue(account.Id), entry->Points, looks.Name, int64_t{looks.Level},
                   int64_t{looks.Nation}, int64_t{looks.Grade}, entry->ShownUntil.Ticks()})
             .empty())
        Changed(board);
    return entry;
}

void AccountStore::Changed(const Board& board)
{
    mChangedBoards.insert(&board);
    std::erase_if(mPages, [&](const auto& page) { return page.first.first == &board; });
    if (mCache)
        mCache->ForgetPages(board);
}

void AccountStore::PlaceOpenAccounts()
{
    for (auto& [id, account] : mOpen)
        if (!mDeleted.contains(id))
            Place(account);
}

std::vector<AccountStore::Placed> AccountStore::Top(const Board& board, size_t count)
{
    PlaceOpenAccounts();
    std::vector<Placed> placed;
    placed.reserve(count);
    for (Database::Row& row : mDatabase.Run("SELECT account, points, name, level, nation, grade, until FROM boards "
                                            "WHERE board = ? ORDER BY points DESC, account LIMIT ?",
                                            {std::string(board.Name), static_cast<int64_t>(count)}))
    {
        const auto number = [&](size_t column) { return static_cast<int>(std::get<int64_t>(row[column])); };
        placed.push_back({IdColumn(row),
                          std::get<int64_t>(row[1]),
                          {std::move(std::get<std::string>(row[2])), number(3), number(4), number(5)},
                          MomentColumn(row[6])});
        if (placed.back().ShownUntil > mContext.Now)
            continue;
        // What it shows may have changed since, while its points have not, so it keeps its place.
        try
        {
            Account* account = Find(placed.back().Id);
            if (const auto entry = account ? Place(board, *account) : std::nullopt)
            {
                placed.back().Looks = entry->Looks;
                placed.back().ShownUntil = entry->ShownUntil;
            }
        }
        catch (const Contended&)
        {
            throw;
        }
        catch (const std::exception& error)
        {
            Log::Warning(fmt::format("Development server: account {} is shown on the boards as it was: {}",
                                     placed.back().Id, error.what()));
        }
    }
    return placed;
}

std::string AccountStore::Page(const Board& board, size_t count, std::string_view name, const PageWriter& write)
{
    PlaceOpenAccounts();
    AccountCache::PageKey key{&board, std::string(name)};
    if (const auto made = mPages.find(key); made != mPages.end() && mContext.Now < made->second.Until)
        return made->second.Text;
    // What was kept holds only while this request has changed none of the board's rows.
    if (const AccountCache::Page* kept =
            mCache && !mChangedBoards.contains(&board) ? mCache->FindPage(key, mContext.Now) : nullptr)
        return kept->Text;
    std::vector<Placed> rows = Top(board, count);
    const DateTime until = rows.empty() ? DateTime::Max() : std::ranges::min(rows, {}, &Placed::ShownUntil).ShownUntil;
    std::string text = write(std::move(rows));
    mPages.insert_or_assign(std::move(key), AccountCache::Page{text, until});
    return text;
}

std::map<uint64_t, Board::Shown> AccountStore::Shown(const Board& board, const std::vector<uint64_t>& ids)
{
    std::map<uint64_t, Board::Shown> shown;
    std::vector<uint64_t> unread;
    for (const uint64_t id : ids)
    {
        // An account open in this request shows what it holds now.
        if (const auto open = mOpen.find(id); open != mOpen.end())
        {
            if (std::optional<Board::Entry> entry = board.EntryOf(mContext, open->second))
                shown.insert_or_assign(id, std::move(entry->Looks));
        }
        else if (const auto read = mReadRows.find({&board, id});
                 read != mReadRows.end() && mContext.Now < read->second.ShownUntil)
            shown.insert_or_assign(id, read->second.Looks);
        else if (const Board::Entry* kept = mCache ? mCache->FindRow({&board, id}, mContext.Now) : nullptr)
            shown.insert_or_assign(id, kept->Looks);
        else
            unread.push_back(id);
    }
    if (unread.empty())
        return shown;
    boost::json::array list;
    for (const uint64_t id : unread)
        list.emplace_back(id);
    std::set<uint64_t> afresh(unread.begin(), unread.end());
    for (Database::Row& row :
         mDatabase.Run("SELECT account, name, level, nation, grade, until, points FROM boards WHERE board = ? AND "
                       "account IN (SELECT value FROM json_each(?))",
                       {std::string(board.Name), boost::json::serialize(list)}))
    {
        const auto number = [&](size_t column) { return static_cast<int>(std::get<int64_t>(row[column])); };
        // As stored, points and all, so that the row kept tells whether placing the account again changes it.
        Board::Entry entry{std::get<int64_t>(row[6]),
                           {std::move(std::get<std::string>(row[1])), number(2), number(3), number(4)},
                           MomentColumn(row[5])};
        if (entry.ShownUntil <= mContext.Now)
            continue;
        const uint64_t id = IdColumn(row);
        afresh.erase(id);
        shown.insert_or_assign(id, entry.Looks);
        mReadRows.insert_or_assign({&board, id}, std::move(entry));
    }
    // Accounts from before the board, and rows whose looks may have changed by themselves.
    for (const uint64_t id : afresh)
    {
        if (Account* account = Find(id))
            if (std::optional<Board::Entry> entry = Place(board, *account))
                shown.insert_or_assign(id, std::move(entry->Looks));
    }
    return shown;
}

std::optional<int64_t> AccountStore::AccountsBefore(const Board& board, uint64_t id)
{
    PlaceOpenAccounts();
    const auto own = mDatabase.Run("SELECT points FROM boards WHERE board = ? AND account = ?",
                                   {std::string(board.Name), IdValue(id)});
    if (own.empty())
        return std::nullopt;
    const int64_t points = std::get<int64_t>(own[0][0]);
    return std::get<int64_t>(mDatabase.Run(
        "SELECT count(*) FROM boards WHERE board = ?1 AND (points > ?2 OR (points = ?2 AND account < ?3))",
        {std::string(board.Name), points, IdValue(id)})[0][0]);
}

void AccountStore::FillBoards()
{
    for (const Database::Row& row : mDatabase.Run("SELECT id FROM accounts ORDER BY id"))
    {
        // One damaged account keeps no other off the boards.
        try
        {
            if (Account* account = Find(IdColumn(row)))
                Place(*account);
        }
        catch (const std::exception& error)
        {
            Log::Warning(
                fmt::format("Development server: account {} stays off the boards: {}", IdColumn(row), error.what()));
        }
    }
}

FeatureStates& AccountStore::WorldStates()
{
    if (!mWorld && mCache)
        mWorld = mCache->TakeWorld();
    if (!mWorld)
    {
        if (std::get<std::string>(mDatabase.Run("SELECT states FROM world")[0][0]) != "{}")
            throw std::runtime_error("The stored states of the world cannot be read");
        FeatureStates::Texts states;
        for (Database::Row& row : mDatabase.Run("SELECT kind, state FROM world_states"))
            states.emplace(std::move(std::get<std::string>(row[0])), std::move(std::get<std::string>(row[1])));
        mWorld.emplace(std::move(states));
    }
    return *mWorld;
}

void AccountStore::Commit()
{
    std::map<uint64_t, FeatureStates::Texts> written;
    for (auto& [id, account] : mOpen)
    {
        if (mDeleted.contains(id))
            continue;
        // An account left as it was read is not written, and its rows on the boards hold as they are.
        const auto read = mRead.find(id);
        const bool recordChanged = read == mRead.end() || !account.SameAs(read->second);
        if (!recordChanged && account.States().Changed().empty())
            continue;
        // Its rows on the boards may all hold already, and write nothing, so the right to write is taken here.
        Writes();
        // Placing it may read kinds of state that it did not have yet.
        Place(account);
        if (recordChanged)
        {
            // The tree is made in one block of memory that is freed whole.
            boost::json::monotonic_resource memory;
            mDatabase.Run("UPDATE accounts SET record = ?, name = ? WHERE id = ?",
                          {boost::json::serialize(Stored::Write<AccountRecord>(account, &memory)),
                           NameKey(account.Name), IdValue(id)});
            mRead.insert_or_assign(id, static_cast<const AccountRecord&>(account));
        }
        FeatureStates::Texts& states = written[id] = account.States().Changed();
        for (const auto& [kind, state] : states)
            mDatabase.Run("INSERT OR REPLACE INTO account_states VALUES (?, ?, ?)", {IdValue(id), kind, state});
    }
    if (mWorld)
    {
        for (auto& [kind, state] : mWorld->Changed())
        {
            Writes();
            if (state.empty())
                mDatabase.Run("DELETE FROM world_states WHERE kind = ?", {kind});
            else
                mDatabase.Run("INSERT OR REPLACE INTO world_states VALUES (?, ?)", {kind, state});
            mWorldWritten.emplace(kind, std::move(state));
        }
    }
    mTransaction.Commit();
    mWritten = std::move(written);
    mCommitted = true;
}

AccountStore::~AccountStore()
{
    if (!mCache || !mCommitted)
        return;
    try
    {
        for (auto& [id, account] : mOpen)
        {
            if (mDeleted.contains(id))
                continue;
            auto [record, states] = std::move(account).Leave();
            states.Keep(std::move(mWritten[id]));
            mCache->Keep(id,
                         {.Record = std::move(record), .Stored = std::move(mRead.at(id)), .States = std::move(states)});
        }
        mCache->Trim();
        for (auto& [key, page] : mPages)
            mCache->KeepPage(key, std::move(page));
        for (auto& [key, row] : mReadRows)
            mCache->KeepRow(key, std::move(row));
        for (auto& [key, row] : mPlacedRows)
        {
            if (row)
                mCache->KeepRow(key, std::move(*row));
            else
                mCache->KeepAbsent(key);
        }
        if (mWorld)
        {
            mWorld->Keep(std::move(mWorldWritten));
            mCache->KeepWorld(std::move(*mWorld));
        }
    }
    catch (const std::exception& error)
    {
        // The database holds what was committed; the next requests read it from there.
        mCache->Clear();
        Log::Warning(std::string("Development server: the accounts are read again: ") + error.what());
    }
}
} // namespace DevServer
