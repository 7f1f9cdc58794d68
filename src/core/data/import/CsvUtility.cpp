/*
 * Turns the text of a CSV sheet into rows whose cells can be found by column name. ParseCsvToList
 * cuts the text into lines, takes the first one as the header and splits each later line that is
 * not empty into cells. The rows share one header, which maps a name to a position in a row's
 * cells. A mistake ends the parse with a SheetError that carries the line.
 */
#include "core/data/import/CsvUtility.h"

#include "core/log/Debug.h"
#include "engine/io/Assets.h"
#include "engine/runtime/Strings.h"

#include <optional>

namespace ProtoData
{
namespace
{
constexpr size_t kNone = std::string_view::npos;

// The length of the quoted run that `text` begins with, or kNone.
size_t QuotedLength(std::string_view text)
{
    if (!text.starts_with('"'))
        return kNone;
    size_t quote = text.find('"', 1);
    // A doubled quote does not end the run: in "a""b",c the search skips the pair at 2 and 3 and
    // stops at 5, so the length is 6.
    while (quote != kNone && text.substr(quote).starts_with("\"\""))
        quote = text.find('"', quote + 2);
    return quote == kNone ? kNone : quote + 1;
}

std::vector<CsvCell> SplitCells(std::string_view text, int line)
{
    std::vector<CsvCell> cells;
    while (true)
    {
        const size_t quoted = QuotedLength(text);
        // The comma is sought after the quoted run, so "1,5",2 gives the cells 1,5 and 2. An
        // unclosed quote counts as no run, and then the first comma ends the cell.
        const size_t comma = text.find(',', quoted == kNone ? 0 : quoted);
        std::string_view cell = text.substr(0, std::min(quoted, comma));
        if (cell.starts_with('"'))
            cell.remove_prefix(1);
        if (cell.ends_with('"'))
            cell.remove_suffix(1);
        cells.push_back({std::string(cell), line});
        // Without this return, kNone + 1 would wrap to 0 and the loop would never advance.
        if (comma == kNone)
            return cells;
        text.remove_prefix(comma + 1);
    }
}

struct Header
{
    std::shared_ptr<CsvRow::Header> Columns = std::make_shared<CsvRow::Header>();
    // A repeated column spoils every data row, but a sheet without any is still an empty table.
    std::string Repeated;
    bool IsRepeatedAsWritten = false;
};

Header ParseHeader(std::string_view text)
{
    Header header;
    for (const std::string& written : Strings::Split(text, ','))
    {
        const std::string name = Strings::Trim(written);
        if (header.Columns->emplace(name, header.Columns->size()).second || !header.Repeated.empty())
            continue;
        header.Repeated = name;
        header.IsRepeatedAsWritten = written == name;
    }
    return header;
}
} // namespace

std::string SheetError::Report() const
{
    if (Record.empty())
        return what();
    return fmt::format("{}, column \"{}\": {}", Record, Column, what());
}

const CsvCell* CsvRow::Find(const std::string& column) const
{
    const size_t* position = FindValue(*Columns, column);
    return position ? &Cells[*position] : nullptr;
}

std::vector<CsvRow> CsvUtility::ParseCsvToList(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A byte order mark left in place would become part of the first column's name.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    std::optional<Header> header;
    std::vector<CsvRow> rows;
    for (int line = 1; !text.empty(); ++line)
    {
        const std::string_view content = text.substr(0, std::min(text.find('\n'), text.size()));
        // A lone carriage return ends a line as well. Blank lines are counted too, so a row's
        // number matches its place in the text.
        const std::string_view cells = content.substr(0, content.find('\r'));
        text.remove_prefix(cells.size());
        text.remove_prefix(text.starts_with("\r\n") ? 2 : !text.empty());

        if (!header)
        {
            header = ParseHeader(cells);
        }
        else if (!cells.empty())
        {
            if (!header->Repeated.empty())
            {
                if (header->IsRepeatedAsWritten)
                    Debug::LogWarning("head : " + header->Repeated);
                throw SheetError(line, fmt::format("the column \"{}\" is repeated", header->Repeated));
            }
            const size_t columns = header->Columns->size();
            const CsvRow& row = rows.emplace_back(CsvRow{header->Columns, SplitCells(cells, line), line});
            // Find relies on this check, since it indexes the cells without a test of its own.
            // Surplus cells are kept but have no name.
            if (row.Cells.size() < columns)
                throw SheetError(line, fmt::format("{} cells for {} columns", row.Cells.size(), columns));
        }
    }
    return rows;
}

void CsvUtility::LoadResouceFromCache(std::string_view path)
{
    Assets::BuiltIn().Read(path);
}
} // namespace ProtoData
