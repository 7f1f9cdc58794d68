/*
 * Declares a dialog on top of PopupTotalRankingDialogBase that holds the widgets for one ranked
 * entry, with its grade, nation flag and raid points, beside a scroll view of raid rankings; Open
 * overrides the base's entry.
 */
#pragma once

#include "core/state/ArenaRecords.h"
#include "core/state/ClanData.h"
#include "raids/PopupTotalRanking.h"
#include "raids/RaidStore.h"
#include "ui/window/DialogBase.h"

class Image;
class Label;

class PopupTotalRankingDialogRaid : public PopupTotalRankingDialogBase
{
public:
    static void Describe(Members<PopupTotalRankingDialogRaid>& m);
    void Open() override;

private:
    Routine CoLoad();

    std::vector<Ref<Object>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Image> mImage_GradeIcon;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_Name;
    Ref<Image> mImage_NationFlag;
    Ref<Label> mText_RaidPoint;
    Ref<PopupRaidRankingScrollView> mScrollView;
};
