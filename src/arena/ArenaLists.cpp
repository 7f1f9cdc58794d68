/*
 * Words ranks for the arena's lists and puts a friends' ranking in order. RankText supplies the
 * plain number that ShowBadge hands on beside the badges, while TitledRankText builds its own
 * wording from the string table.
 */
#include "arena/ArenaLists.h"

#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/ObjectRows.h"
#include "ui/rules/ArenaGrades.h"

namespace
{
constexpr int kTextRankNumber = 781;
} // namespace

std::string ArenaLists::RankText(int rank)
{
    return rank < 1 ? "-" : ToText(rank);
}

std::string ArenaLists::TitledRankText(int titleId, int rank)
{
    if (rank == 0)
        return "-";
    return StringTable::GetString(titleId) + " " + StringTable::GetFormatString(kTextRankNumber, {{"NUMBER", rank}});
}

std::vector<Shared<ArenaRankData>> ArenaLists::FriendOrder(const std::vector<Shared<ArenaRankData>>& rows)
{
    std::vector<Shared<ArenaRankData>> ranked;
    std::vector<Shared<ArenaRankData>> unranked;
    for (const Shared<ArenaRankData>& row : rows)
        (row->WorldRank > 0 ? ranked : unranked).push_back(row);
    // Stable, so friends with equal world ranks keep the order they came in. World ranks 0, 40, 7
    // come out as 7, 40, 0.
    std::ranges::stable_sort(ranked, {}, [](const Shared<ArenaRankData>& row) { return row->WorldRank; });
    // The rows are shared, so the new Rank shows in the caller's rows too.
    for (const Shared<ArenaRankData>& row : ranked)
        row->Rank = row->WorldRank;
    ranked.insert(ranked.end(), unranked.begin(), unranked.end());
    return ranked;
}

bool ArenaLists::ShowBadge(const std::vector<Ref<Object>>& badges, int rank, Label& rankText)
{
    return InterfaceUtility::ShowRankBadge(badges, rankText, rank, ArenaLists::RankText(rank));
}
