#include "core/data/enums/SupportedLanguage.h"
#include "engine/runtime/Strings.h"
#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"

#include <fmt/format.h>

namespace
{
struct StringRow
{
    SourceLine Where;
    std::vector<std::string> Bundles;
    std::map<SupportedLanguage, std::string> Texts;
};

using StringRows = std::map<int, StringRow>;

// A row is one line. Cells may be quoted, with "" for a quote; \n stands for a line break.
std::vector<std::string> SplitCells(std::string_view line, const SourceLine& where)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t at = 0; at < line.size(); ++at)
    {
        if (quoted && line.substr(at, 2) == "\"\"")
            cells.back() += line[at++];
        else if (line[at] == '"' && (quoted || cells.back().empty()))
            quoted = !quoted;
        else if (line[at] == ',' && !quoted)
            cells.emplace_back();
        else if (line[at] != '\r' && line[at] != '\0')
            cells.back() += line[at];
    }
    if (quoted)
        throw ContentError(where, "a quoted cell is not closed");
    return cells;
}

std::vector<SupportedLanguage> ReadHeader(const std::vector<std::string>& cells, const SourceLine& where)
{
    if (cells.front() != "id")
        throw ContentError(where, "the first column must be \"id\"");
    std::vector<SupportedLanguage> columns;
    for (const std::string& name : std::span(cells).subspan(1))
    {
        const std::optional<SupportedLanguage> language = ParseEnum<SupportedLanguage>(name);
        if (!language)
            throw ContentError(where, fmt::format("unknown language \"{}\"", name));
        columns.push_back(*language);
    }
    return columns;
}

void AddRow(StringRows& rows, StringRow row, const std::vector<SupportedLanguage>& columns,
            const std::vector<std::string>& cells)
{
    const std::optional<int> id = Strings::TryParse<int>(cells.front());
    if (!id || *id <= 0)
        throw ContentError(row.Where, fmt::format("\"{}\" is not a string id", cells.front()));
    if (cells.size() > columns.size() + 1)
        throw ContentError(row.Where, "too many cells; quote a text that contains a comma");
    if (const auto earlier = rows.find(*id); earlier != rows.end())
        throw ContentError(row.Where, fmt::format("the id {} is also used by {}", *id, earlier->second.Where.Text()));

    for (size_t column = 1; column < cells.size(); ++column)
        if (!cells[column].empty())
            row.Texts[columns[column - 1]] = Strings::Replace(cells[column], "\\n", "\n");
    if (!row.Texts.contains(SupportedLanguage::EN))
        throw ContentError(row.Where, "the English text is missing");
    rows.emplace(*id, std::move(row));
}

void ReadFile(PackContext& context, const SourceFile& source, StringRows& rows)
{
    std::optional<std::vector<SupportedLanguage>> columns;
    int lineNumber = 0;
    for (const std::string& line : Strings::Split(source.Read(), '\n'))
    {
        const SourceLine where = source.At(++lineNumber);
        if (Strings::IsBlank(line) || line.starts_with('#'))
            continue;
        try
        {
            if (columns)
                AddRow(rows, {where, source.Target.Bundles}, *columns, SplitCells(line, where));
            else
                columns = ReadHeader(SplitCells(line, where), where);
        }
        catch (const ContentError& error)
        {
            context.Error(error.Where, error.what());
            if (!columns)
                return;
        }
    }
}

// In the form that `StringTable::Decode` reads.
void EmitTables(PackContext& context, const StringRows& rows, SupportedLanguage language)
{
    const SourceLine folder{"content/strings"};
    std::map<std::string, std::string> tableByBundle;
    for (const auto& [id, row] : rows)
    {
        const auto own = row.Texts.find(language);
        const std::string& text = own != row.Texts.end() ? own->second : row.Texts.at(SupportedLanguage::EN);
        for (const std::string& bundle : row.Bundles)
            tableByBundle[bundle] += '\0' + std::to_string(id) + '\0' + text;
    }

    const std::string name = EnumName(language);
    for (const auto& [bundle, entries] : tableByBundle)
        context.Emit(bundle, (bundle == kBuiltInBundle ? "L10N/StringTable/" : "") + name + ".strings",
                     name + '\0' + folder.File + entries, folder);
}

void PackStrings(PackContext& context)
{
    StringRows rows;
    for (const SourceFile& source : context.Sources("strings", ".csv"))
        ReadFile(context, source, rows);
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
        EmitTables(context, rows, language);
}

const PackStep kStep("strings", PackPhase::Produce, PackStrings);
} // namespace
