#pragma once

#include "ui/lists/RecyclingList.h"

class Image;
class Label;
struct ClanRankListData;

// A clan in the clan war's ranking.
class ClanRankingListCell : public Recycling::CellOf<Shared<ClanRankListData>>
{
public:
    static void Describe(Members<ClanRankingListCell>& m);

    void UpdateContent(const Shared<ClanRankListData>& row) override;

private:
    Ref<Image> mImage_ClanImg;
    // One medal for each of the top ranks, in rank order.
    std::vector<Ref<Image>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Label> mText_Grade;
    Ref<Label> mText_GradeLevel;
    Ref<Image> mImage_Grade;
    Ref<Label> mText_Point;
    Ref<Label> mText_Name;
    Ref<Label> mText_Win;
    Ref<Label> mText_Lose;
};

class ClanRankScrollView : public Recycling::RecyclingList<Shared<ClanRankListData>>
{
};
