#pragma once

#include "engine/runtime/OrderedMap.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace ProtoData
{
// A mistake in a sheet.
class SheetError : public std::runtime_error
{
public:
    SheetError(int line, const std::string& problem) : runtime_error(problem), Line(line) {}

    // The problem with the record and the column, where they are known.
    std::string Report() const;

    int Line;
    std::string Record;
    std::string Column;
};

struct CsvCell
{
    std::string Text;
    int Line = 0;
};

// One data row: cells by column name.
struct CsvRow
{
    using Header = OrderedMap<std::string, size_t>;

    std::shared_ptr<const Header> Columns;
    std::vector<CsvCell> Cells;
    int Line = 0;

    // Null when the sheet has no such column.
    const CsvCell* Find(const std::string& column) const;
};

namespace CsvUtility
{
// The first line names the columns. A cell in double quotes may hold commas, but no line break, and a doubled quote
// in it stays doubled. Throws SheetError for a repeated column or a row that is too short.
std::vector<CsvRow> ParseCsvToList(std::string_view text);

// Reads a built-in resource and discards it.
void LoadResouceFromCache(std::string_view path);
} // namespace CsvUtility
} // namespace ProtoData
