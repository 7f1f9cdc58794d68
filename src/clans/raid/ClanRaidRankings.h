#pragma once

#include "core/state/ClanData.h"
#include "core/state/RaidRankData.h"
#include "raids/widgets/PopupRaidRankingScrollView.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;

// The parts that show a rank: a medal for each top rank, else the number.
struct RankParts
{
    std::vector<Ref<Image>> mObj_RankSprites;
    Ref<Label> mText_Rank;

    static void Describe(Members<RankParts>& m);
    // Rank 0 shows `unranked` where given, else the number as any other.
    void Show(int rank, std::string_view unranked = {}) const;
};

// The header's season texts: [0] the points, [1] the rank.
struct SeasonTexts
{
    std::vector<Ref<Label>> mText_CurrentSeason;
    std::vector<Ref<Label>> mText_BeforeSeason;

    static void Describe(Members<SeasonTexts>& m);
    void Show(const ClanData& clan) const;
    void Hide() const;
};
