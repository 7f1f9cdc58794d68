#pragma once

#include "engine/io/Database.h"

#include <optional>

// Small stored settings: texts and integers by key. Each change is stored before its call returns, or within a `Batch`
// when that commits.
class KeyValueStore
{
public:
    // The store of the current profile.
    static KeyValueStore& Instance();

    explicit KeyValueStore(const std::filesystem::path& file);

    bool HasKey(std::string_view key);
    // The fallback also stands in for a value of the other type.
    std::string GetString(std::string_view key, std::string_view fallback = {});
    int GetInt(std::string_view key, int fallback = 0);
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Until it commits, keeps the changes together: a process that dies before then has made none of them.
    [[nodiscard]] Database::Transaction Batch() { return Database::Transaction(mDatabase); }
    // Waits until the changes are on the disk, where they also survive a power cut.
    void Flush();

private:
    std::optional<Database::Value> Find(std::string_view key);
    void Set(std::string_view key, const Database::Value& value);

    Database mDatabase;
};
