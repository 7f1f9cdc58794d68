#pragma once

#include "core/data/Table.h"
#include "core/data/import/SerializationInfo.h"

namespace ProtoData
{
// Makes records of one type from a sheet. Any mistake ends the whole import with a SheetError.
template <class T>
class DataParser
{
public:
    static Shared<T> FromDictionary(const CsvRow& row, ImportSession& session)
    {
        static const SerializationInfo sRootSerializationInfo(TypeOf<T>());
        Shared<T> record = MakeShared<T>();
        sRootSerializationInfo.FromDictionary(row, record.get(), session);
        return record;
    }

    static std::vector<Shared<T>> ParseCsvToList(std::string_view text, ImportSession& session)
    {
        std::vector<Shared<T>> records;
        for (const CsvRow& row : CsvUtility::ParseCsvToList(text))
            records.push_back(FromDictionary(row, session));
        return records;
    }

    // A repeated key throws std::invalid_argument.
    template <class KeySelector>
    static auto ParseCsvToDictionary(std::string_view text, KeySelector keyOf, ImportSession& session)
    {
        Table<std::decay_t<std::invoke_result_t<KeySelector, T&>>, T> table;
        for (const Shared<T>& record : ParseCsvToList(text, session))
            table.Add(std::invoke(keyOf, *record), record);
        return table;
    }
};
} // namespace ProtoData
