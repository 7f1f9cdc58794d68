#pragma once

#include "core/state/ArenaRecords.h"
#include "core/state/ClanData.h"
#include "raids/PopupTotalRanking.h"
#include "raids/RaidStore.h"
#include "ui/window/DialogBase.h"

class Image;
class Label;

using ClanRankRow = Shared<ClanData>;

class TotalRankingClanScrollView : public Recycling::RecyclingList<ClanRankRow>
{
};

// One clan of the clan raid season's board.
class TotalRankingClanCell : public Recycling::CellOf<ClanRankRow>
{
public:
    static void Describe(Members<TotalRankingClanCell>& m);
    void UpdateContent(const ClanRankRow& item) override;

private:
    std::vector<Ref<Object>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_Level;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_Point;
};

class PopupTotalRankingDialogClan : public PopupTotalRankingDialogBase
{
public:
    static void Describe(Members<PopupTotalRankingDialogClan>& m);
    void Open() override;
    // A ranked clan's information.
    void OnClickCellInfo(int index);

private:
    Routine CoLoad();
    static Shared<ClanData> OwnClan(const std::vector<ClanRankRow>& rows);

    std::vector<Ref<Object>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_Level;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_MasterName;
    std::vector<Ref<Label>> mText_CurrentSeason;
    std::vector<Ref<Label>> mText_BeforeSeason;
    Ref<Object> mClanInfo;
    Ref<Object> mNoClanInfo;
    Ref<TotalRankingClanScrollView> mScrollView;
};
