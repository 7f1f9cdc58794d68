#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct GameTables;

namespace ProtoData
{
struct ImportSession;
}

// One table on its way from a sheet, through its stored form, into GameTables.
struct TableAsset
{
    static constexpr std::string_view kBundle = "datatables";

    // In load order.
    static const std::vector<TableAsset>& All();
    static const TableAsset* Find(std::string_view name);
    static std::string FileName(std::string_view name) { return std::string(name) + ".table"; }

    std::string_view Name;
    // The stored form of a sheet.
    std::function<std::string(std::string_view sheet, ProtoData::ImportSession&)> Import;
    // Builds the table and its indexes afresh; on failure the old one stays.
    std::function<void(std::string_view bytes, GameTables&)> Install;
    // Whether the table has a row with that id; empty for those that are not keyed by one.
    std::function<bool(const GameTables&, int id)> Contains;
};
