#pragma once

#include "core/state/RaidRankData.h"
#include "ui/lists/RecyclingList.h"

// The rows of a raid's ranking, friend raids' and the clan raid's alike; each window brings its own cell.
class PopupRaidRankingScrollView : public Recycling::RecyclingList<Shared<RaidRankData>>
{
};
