/*
 * Fills a set of tables and decides which set is current on a thread. Packed assets and sheets
 * both end in a TableAsset's Install, which writes into the set it is given. The current set is a
 * pointer kept for each thread, with one shared set behind it when that pointer is null.
 */
#include "core/data/GameTables.h"

#include "core/data/TableAsset.h"
#include "core/data/import/SerializationInfo.h"
#include "engine/io/Package.h"

namespace
{
thread_local GameTables* sScoped = nullptr;
}

GameTables& GameTables::Current()
{
    static GameTables sOwn;
    return sScoped ? *sScoped : sOwn;
}

GameTables::Scope::Scope(GameTables& tables) : mPrevious(std::exchange(sScoped, &tables)) {}

GameTables::Scope::~Scope()
{
    sScoped = mPrevious;
}

void GameTables::Load(const AssetSource& source)
{
    for (const TableAsset& asset : TableAsset::All())
    {
        const std::optional<std::string> bytes = source(asset.Name);
        if (!bytes)
            throw AssetError(fmt::format("table \"{}\" is missing", asset.Name));
        try
        {
            asset.Install(*bytes, *this);
        }
        catch (const std::exception& error)
        {
            // Wraps whatever Install threw, so that callers have one error type to catch and learn
            // which table failed.
            throw AssetError(fmt::format("table \"{}\": {}", asset.Name, error.what()));
        }
    }
}

void GameTables::Load(const Package& bundle)
{
    Load([&](std::string_view name) { return bundle.Read(TableAsset::FileName(name)); });
}

void GameTables::LoadCsv(std::string_view name, std::string_view sheet)
{
    const TableAsset* asset = TableAsset::Find(name);
    if (!asset)
        throw std::invalid_argument(fmt::format("there is no table \"{}\"", name));
    ProtoData::ImportSession session{.AllowMissingColumns = true};
    // The import result goes through the same Install as packed bytes.
    asset->Install(asset->Import(sheet, session), *this);
}
