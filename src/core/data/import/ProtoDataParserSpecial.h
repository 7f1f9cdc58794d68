#pragma once

#include "engine/runtime/Shared.h"

#include <string_view>
#include <vector>

namespace ProtoData
{
struct EquipGradeStatProto;
struct ImportSession;
struct ItemProto;
struct ProtoGameSettings;

// The sheets that are not one record of one type per row.
namespace ProtoDataParserSpecial
{
// Each row is read as the kind of item that its "main_type" names; a row of no known kind is skipped.
std::vector<Shared<ItemProto>> ParseItemProto(std::string_view text, ImportSession& session);
// The "Key" and "Value" cells of all rows together make one record.
ProtoGameSettings ParseGameSettings(std::string_view text, ImportSession& session);
std::vector<Shared<EquipGradeStatProto>> ParseEquipGradeStatProto(std::string_view text, ImportSession& session);
} // namespace ProtoDataParserSpecial
} // namespace ProtoData
