/*
 * Drives one SQLite connection. Run takes a compiled statement from the cache by its text, binds
 * the parameters, steps through the result and copies the rows out before the statement is reset.
 * Errors end in Fail, which tells damage from other failures, so that a caller can set the file
 * aside and open a new one. A Transaction works on the same connection, so it covers whatever runs
 * there in the meantime, and it must not outlive its Database.
 */
#include "engine/io/Database.h"

#include "engine/runtime/Log.h"

#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace
{
constexpr int kBusyTimeoutMilliseconds = 5000;

int Bind(sqlite3_stmt* statement, int position, const Database::Value& value)
{
    // SQLITE_STATIC binds without copying: the text must stay in place until Run clears the
    // bindings.
    if (const auto* text = std::get_if<std::string>(&value))
        return sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    return sqlite3_bind_int64(statement, position, std::get<int64_t>(value));
}

Database::Value ReadColumn(sqlite3_stmt* statement, int column)
{
    // Whatever is not an integer comes back as bytes: a real number as its text, NULL as an empty
    // string.
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
        return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    // The length is asked for after the pointer, since fetching the blob may convert the value.
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
}
} // namespace

Database::Transaction::Transaction(Database& database) : mDatabase(database)
{
    // Takes the write lock at once, so a rival writer is waited for here and not midway through
    // the work.
    mDatabase.Run("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction()
{
    // Bypasses Run, which may throw, as a destructor must not. The result is ignored.
    if (!mCommitted)
        sqlite3_exec(mDatabase.mHandle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit()
{
    mDatabase.Run("COMMIT");
    // Reached only if the commit worked; after a failed one the destructor still rolls back.
    mCommitted = true;
}

Database::Database(const std::filesystem::path& file) : mName(file.empty() ? ":memory:" : file.string())
{
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    try
    {
        if (sqlite3_open(mName.c_str(), &mHandle) != SQLITE_OK)
            Fail();
        // Set before the first statement, so that even the change of journal mode waits for
        // another connection's lock.
        sqlite3_busy_timeout(mHandle, kBusyTimeoutMilliseconds);
        // A commit then survives the death of the process without waiting for the disk.
        Run("PRAGMA journal_mode = WAL");
        Run("PRAGMA synchronous = NORMAL");
    }
    catch (...)
    {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        Close();
        throw;
    }
}

void Database::SetAside(const std::filesystem::path& file, const Damaged& damage)
{
    const std::string aside = file.string() + ".damaged";
    Log::Error(std::string(damage.what()) + "; kept as " + aside + ", and started afresh");
    // A journal left behind would be replayed into the fresh file.
    for (const char* suffix : {"-wal", "-shm"})
    {
        std::error_code ignored;
        std::filesystem::rename(file.string() + suffix, aside + suffix, ignored);
    }
    // Unlike the journal files, which may be absent, the database itself has to move: this
    // overload throws if it cannot.
    std::filesystem::rename(file, aside);
}

Database::~Database()
{
    Close();
}

void Database::Close()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (const auto& [sql, statement] : mPrepared)
        sqlite3_finalize(statement);
    mPrepared.clear();
    sqlite3_close(mHandle);
}

sqlite3_stmt* Database::Prepared(std::string_view sql)
{
    if (const auto found = mPrepared.find(sql); found != mPrepared.end())
        return found->second;
    sqlite3_stmt* statement = nullptr;
    // Compiles only the first statement of the text; anything after its semicolon is ignored.
    if (sqlite3_prepare_v2(mHandle, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        Fail();
    return mPrepared.emplace(sql, statement).first->second;
}

std::vector<Database::Row> Database::Run(std::string_view sql, std::initializer_list<Value> parameters)
{
    sqlite3_stmt* statement = Prepared(sql);
    // Ready for its next run however this one ends; the texts bound are the caller's, so they are let go too.
    const auto reset = [](sqlite3_stmt* used) {
        sqlite3_reset(used);
        sqlite3_clear_bindings(used);
    };
    const std::unique_ptr<sqlite3_stmt, decltype(reset)> cleanUp(statement, reset);

    // SQLite counts parameters from 1. One too many fails to bind; a mark left without one is
    // NULL.
    int position = 0;
    for (const Value& parameter : parameters)
        if (Bind(statement, ++position, parameter) != SQLITE_OK)
            Fail();

    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW)
    {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row.push_back(ReadColumn(statement, column));
    }
    if (status != SQLITE_DONE)
        Fail();
    return rows;
}

void Database::Fail() const
{
    // Copied before the throw, because the clean-up during unwinding uses the same handle and may
    // replace its message.
    const std::string message = mName + ": " + sqlite3_errmsg(mHandle);
    if (const int code = sqlite3_errcode(mHandle); code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        throw Damaged(message);
    throw std::runtime_error(message);
}
