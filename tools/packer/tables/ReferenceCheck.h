#pragma once

#include "core/data/import/SerializationInfo.h"

#include <set>

class PackContext;
struct GameTables;

// Finds out whether what a table cell names exists among the rows, strings and assets being packed.
class ReferenceCheck
{
public:
    using Mention = ProtoData::ImportSession::Mention;

    ReferenceCheck(const PackContext& context, const GameTables& tables);

    // What is wrong, if anything.
    std::optional<std::string> Problem(const Mention& mention) const;

private:
    std::optional<std::string> RowProblem(std::string_view table, const std::string& id) const;
    bool Exists(const Mention& mention) const;
    bool HasAsset(std::string_view bundle, const std::string& path) const;

    const PackContext& mContext;
    const GameTables& mTables;
    std::set<int> mStringIds;
};
