#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/state/ArenaRecords.h"
#include "engine/runtime/Format.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Label;

namespace ArenaLists
{
constexpr int kTextPoints = 775;

// A friends' ranking: the ranked ones by world rank, each ranked so, then the unranked ones as they came.
std::vector<Shared<ArenaRankData>> FriendOrder(const std::vector<Shared<ArenaRankData>>& rows);
// "-" for no rank.
std::string RankText(int rank);
// A rank under its title, as the colosseum words it: "-" for no rank.
std::string TitledRankText(int titleId, int rank);
bool ShowBadge(const std::vector<Ref<Object>>& badges, int rank, Label& rankText);
} // namespace ArenaLists
