#include "core/data/GameTables.h"
#include "core/data/TableAsset.h"
#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"
#include "tools/packer/tables/ReferenceCheck.h"

namespace
{
struct Sheet
{
    SourceFile Source;
    ProtoData::ImportSession Session;
    bool IsImported = false;
};

// One for each table, in the order of `TableAsset::All`; none at all when one is missing.
std::vector<Sheet> FindSheets(PackContext& context)
{
    const std::vector<SourceFile> sources = context.Sources("tables", ".csv");
    for (const SourceFile& source : sources)
        if (!TableAsset::Find(source.Stem()))
            context.Error(source.At(), "the game has no table of this name");

    std::vector<Sheet> sheets;
    for (const TableAsset& asset : TableAsset::All())
    {
        const auto found = std::ranges::find(sources, asset.Name, &SourceFile::Stem);
        if (found == sources.end())
            context.Error({fmt::format("content/tables/{}.csv", asset.Name)}, "the sheet is missing");
        else
            sheets.push_back({*found});
    }
    return sheets.size() == TableAsset::All().size() ? sheets : std::vector<Sheet>();
}

// Loading the result at once finds what only the indexes can: repeated keys and uncovered enchant levels.
void Import(PackContext& context, const TableAsset& asset, Sheet& sheet, GameTables& tables)
{
    try
    {
        std::string bytes = asset.Import(sheet.Source.Read(), sheet.Session);
        asset.Install(bytes, tables);
        context.Emit(TableAsset::kBundle, TableAsset::FileName(asset.Name), std::move(bytes), sheet.Source.At());
        sheet.IsImported = true;
    }
    catch (const ProtoData::SheetError& error)
    {
        context.Error(sheet.Source.At(error.Line), error.Report());
    }
    catch (const std::exception& error)
    {
        context.Error(sheet.Source.At(), error.what());
    }
    for (const ProtoData::SheetError& name : sheet.Session.UnknownNames)
        context.Error(sheet.Source.At(name.Line), name.Report());
}

void PackTables(PackContext& context)
{
    std::vector<Sheet> sheets = FindSheets(context);
    GameTables tables;
    context.InParallel(sheets.size(),
                       [&](size_t index) { Import(context, TableAsset::All()[index], sheets[index], tables); });

    // Every reference into a sheet that failed would look broken too.
    if (!std::ranges::all_of(sheets, &Sheet::IsImported))
        return;
    const ReferenceCheck check(context, tables);
    for (const Sheet& sheet : sheets)
        for (const ReferenceCheck::Mention& mention : sheet.Session.Mentions)
            if (const std::optional<std::string> problem = check.Problem(mention))
                context.Error(sheet.Source.At(mention.Line),
                              fmt::format("column \"{}\": {}", mention.Column, *problem));
}

// After the strings and assets that rows name have been produced.
const PackStep kStep("tables", PackPhase::Assemble, PackTables);
} // namespace
