/*
 * Declares the row and the scrolling list for the clan tab of the total ranking. The list adds
 * nothing to RecyclingList; its own type lets the popup hold it by a forward declaration and fill
 * it with SetCellData.
 */
#pragma once

#include "clans/raid/ClanRaidRankings.h"
#include "core/state/ClanData.h"
#include "core/state/RaidRankData.h"
#include "raids/widgets/PopupRaidRankingScrollView.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;

// A clan in the clan raid's ranking; touching it shows the clan.
class PopupClanRaidTotalClanRankingListCell : public Recycling::CellOf<Shared<ClanData>>
{
public:
    static void Describe(Members<PopupClanRaidTotalClanRankingListCell>& m);

    void UpdateContent(const Shared<ClanData>& clan) override;
    // The clan last given to UpdateContent, so it changes when the row is reused.
    Shared<ClanData> CurrentData;

private:
    RankParts mRank;
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_Name;
    Ref<Label> mText_MasterName;
    Ref<Label> mText_Members;
    Ref<Label> mText_Point;
};

class PopupClanRaidTotalClanRankingScrollView : public Recycling::RecyclingList<Shared<ClanData>>
{
};
