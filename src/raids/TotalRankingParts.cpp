/*
 * Gives the total ranking's pages one way to reach the user data and to write ranks and points.
 */
#include "raids/TotalRankingParts.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/ObjectRows.h"
#include "ui/popups/PopupBase.h"
#include "ui/rules/ArenaGrades.h"

namespace TotalRankingParts
{
UserData& User()
{
    return *DataManager::UserData();
}

// Rank object r - 1 for the top ranks, else the rank text, "-" for none.
void ShowRank(const std::vector<Ref<Object>>& sprites, Label& text, int rank)
{
    InterfaceUtility::ShowRankBadge(sprites, text, rank,
                                    rank == 0 ? "-" : StringTable::GetFormatString(kTextRank, {{"NUMBER", rank}}));
}

// Takes 64 bits, so totals above 2,147,483,647, the most a 32-bit int holds, still print in full.
std::string PointText(int64_t points)
{
    return StringTable::GetFormatString(kTextPoint, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}
} // namespace TotalRankingParts
