#pragma once

#include "arena/widgets/ArenaRankingList.h"
#include "core/state/ArenaRecords.h"
#include "core/state/ClanData.h"
#include "raids/PopupTotalRanking.h"
#include "raids/RaidStore.h"
#include "ui/window/DialogBase.h"

class Image;
class Label;
class TeamSoulSlotList;

class PopupTotalRankingDialogArena : public PopupTotalRankingDialogBase
{
public:
    static void Describe(Members<PopupTotalRankingDialogArena>& m);
    void Open() override;

private:
    Routine CoLoad();

    Ref<Image> mImage_NationFlag;
    std::vector<Ref<Object>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Label> mText_Grade;
    Ref<Label> mText_GradeLevel;
    Ref<Image> mImage_Grade;
    Ref<Label> mText_Point;
    Ref<Label> mText_Name;
    Ref<Label> mText_Win;
    Ref<Label> mText_Lose;
    Ref<TeamSoulSlotList> mTeamSoulSlots;
    Ref<ArenaRankingScrollView> mScrollView;
};
