#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// An SQLite database, for one thread at a time. Failures throw std::runtime_error.
class Database
{
public:
    using Value = std::variant<int64_t, std::string>;
    using Row = std::vector<Value>;

    // The file is no database, or a broken one.
    struct Damaged : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    // Undoes everything done since its creation, unless committed.
    class Transaction
    {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        ~Transaction();
        void Commit();

    private:
        Database& mDatabase;
        bool mCommitted = false;
    };

    // Creates the file and its folder when missing. An empty path gives a database in memory.
    explicit Database(const std::filesystem::path& file);
    Database(const Database&) = delete;
    ~Database();

    // Moves a damaged database out of the way, to FILE.damaged with its journal, and logs why.
    static void SetAside(const std::filesystem::path& file, const Damaged& damage);

    // Runs one statement whose "?" marks take the parameters in order. Each text is prepared once, and kept.
    std::vector<Row> Run(std::string_view sql, std::initializer_list<Value> parameters = {});

private:
    [[noreturn]] void Fail() const;
    void Close();
    sqlite3_stmt* Prepared(std::string_view sql);

    std::string mName;
    sqlite3* mHandle = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> mPrepared;
};
