#pragma once

#include <string_view>

// The reader of workbooks. Sheets are only ever exported as CSV, so it finds nothing and caches nothing.
namespace ProtoData::DataReader
{
inline void ClearCachedWorkBooks() {}

template <class Map, class KeySelector>
void ReadIntoDictionary(Map& target, std::string_view sheetName, KeySelector keyOf)
{
}
} // namespace ProtoData::DataReader
