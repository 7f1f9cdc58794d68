/*
 * Gathers the game's texts from the CSV sources in "strings" and emits a table for each language
 * and bundle that has rows. ReadFile sorts rows into English ones and translations, Translate
 * joins the two by id, and EmitTables writes the result. The join waits until all files have been
 * read, because a translation may come before its English row. Problems in rows are reported and
 * the work goes on, so one run can tell of several.
 */
#include "core/data/enums/SupportedLanguage.h"
#include "engine/runtime/Strings.h"
#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

namespace
{
// The bundles that count are those of the file with the English text: Translate takes over only
// the texts of a translation and uses its line to report problems.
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
    // Starting with one cell means that even an empty line yields one, so callers may use front()
    // without a check.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t at = 0; at < line.size(); ++at)
    {
        // Inside quotes a doubled quote adds one and skips its twin, so 7,"a ""b"", c" gives 7 and
        // a "b", c. An opening quote must be the cell's first character; in 5" it stays text. NUL
        // is dropped because EmitTables separates ids and texts with it.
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

// The id column is left out of the result, so languages sit one place before their cells: with
// "id,EN" the text in cells[1] belongs to columns[0].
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

// A file with an English column holds the strings themselves; one without translates strings held elsewhere.
struct StringFiles
{
    StringRows Rows;
    std::vector<std::pair<int, StringRow>> Translations;
};

void AddRow(StringFiles& files, StringRow row, const std::vector<SupportedLanguage>& columns,
            const std::vector<std::string>& cells)
{
    const std::optional<int> id = Strings::TryParse<int>(cells.front());
    if (!id || *id <= 0)
        throw ContentError(row.Where, fmt::format("\"{}\" is not a string id", cells.front()));
    // Keeps columns[column - 1] below in range: two languages allow three cells, and an unquoted
    // comma in a text makes a fourth. Fewer cells are accepted, as if the rest were blank.
    if (cells.size() > columns.size() + 1)
        throw ContentError(row.Where, "too many cells; quote a text that contains a comma");

    // A blank cell stores nothing, so it counts as a missing translation and falls back to English
    // instead of showing an empty text.
    for (size_t column = 1; column < cells.size(); ++column)
        if (!cells[column].empty())
            row.Texts[columns[column - 1]] = Strings::Replace(cells[column], "\\n", "\n");
    if (std::ranges::find(columns, SupportedLanguage::EN) == columns.end())
    {
        files.Translations.emplace_back(*id, std::move(row));
        return;
    }
    // Checked before emplace, which would silently keep the earlier row.
    if (const auto earlier = files.Rows.find(*id); earlier != files.Rows.end())
        throw ContentError(row.Where, fmt::format("the id {} is also used by {}", *id, earlier->second.Where.Text()));
    if (!row.Texts.contains(SupportedLanguage::EN))
        throw ContentError(row.Where, "the English text is missing");
    files.Rows.emplace(*id, std::move(row));
}

void ReadFile(PackContext& context, const SourceFile& source, StringFiles& files)
{
    // Unset until the first line that is neither blank nor starts with #, which must be the
    // header. A bad header ends the file, as its cells could not be matched to languages; a bad
    // row costs that row alone.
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
                AddRow(files, {where, source.Target.Bundles}, *columns, SplitCells(line, where));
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

// Placeholders that the game fills in: {0} and [#Name].
std::multiset<std::string> Placeholders(std::string_view text)
{
    std::multiset<std::string> found;
    for (size_t at = 0; at < text.size(); ++at)
    {
        const std::string_view rest = text.substr(at);
        // Zero means that no placeholder starts here, npos that it is never closed; neither is
        // collected. "[#Name] has {0}" gives [#Name] and {0}, brackets included.
        const size_t end = rest.starts_with('{') ? rest.find('}') : rest.starts_with("[#") ? rest.find(']') : 0;
        if (end != 0 && end != std::string_view::npos)
            found.emplace(rest.substr(0, end + 1));
    }
    return found;
}

void CheckPlaceholders(PackContext& context, const SourceLine& where, SupportedLanguage language,
                       const std::string& english, const std::string& text)
{
    const std::multiset<std::string> wanted = Placeholders(english);
    const std::multiset<std::string> found = Placeholders(text);
    for (const std::string& placeholder : wanted)
        if (!found.contains(placeholder))
            context.Error(where, fmt::format("the {} text lacks {}", EnumName(language), placeholder));
    for (const std::string& placeholder : found)
        if (!wanted.contains(placeholder))
            context.Error(where, fmt::format("the {} text has {}, which the English one has not", EnumName(language),
                                             placeholder));
}

void Translate(PackContext& context, StringFiles& files)
{
    for (const auto& [id, translation] : files.Translations)
    {
        const auto row = files.Rows.find(id);
        if (row == files.Rows.end())
        {
            context.Error(translation.Where, fmt::format("no English text has the id {}", id));
            continue;
        }
        // emplace keeps the text that was there first, whether from the English file or an earlier
        // translation; the second is an error.
        for (const auto& [language, text] : translation.Texts)
            if (!row->second.Texts.emplace(language, text).second)
                context.Error(translation.Where, fmt::format("the id {} has another {} text", id, EnumName(language)));
    }
    // Runs after the join to cover translations from both kinds of file. AddRow refuses rows
    // without an English text, so at() finds one.
    for (const auto& [id, row] : files.Rows)
        for (const auto& [language, text] : row.Texts)
            if (language != SupportedLanguage::EN)
                CheckPlaceholders(context, row.Where, language, row.Texts.at(SupportedLanguage::EN), text);
}

// Strings added after a translation show in English until it catches up.
void WarnOfEnglish(PackContext& context, const StringRows& rows)
{
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
    {
        std::vector<const StringRow*> missing;
        for (const auto& [id, row] : rows)
            if (!row.Texts.contains(language))
                missing.push_back(&row);
        if (!missing.empty())
            context.Warn({"content/strings"},
                         fmt::format("{} of {} texts have no {} translation and show in English, "
                                     "the first at {}",
                                     missing.size(), rows.size(), EnumName(language), missing.front()->Where.Text()));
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
    // With ids 3 and 7 a table reads: language name, NUL, folder, NUL, 3, NUL, text, NUL, 7, NUL,
    // text. Each entry brings its own leading NUL, so none is added after the folder.
    for (const auto& [bundle, entries] : tableByBundle)
        context.Emit(bundle, (bundle == kBuiltInBundle ? "L10N/StringTable/" : "") + name + ".strings",
                     name + '\0' + folder.File + entries, folder);
}

void PackStrings(PackContext& context)
{
    StringFiles files;
    for (const SourceFile& source : context.Sources("strings", ".csv"))
        ReadFile(context, source, files);
    Translate(context, files);
    WarnOfEnglish(context, files.Rows);
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
        EmitTables(context, files.Rows, language);
}

const PackStep kStep("strings", PackPhase::Produce, PackStrings);
} // namespace
