#pragma once

#include "core/state/ArenaRecords.h"
#include "core/state/ClanData.h"
#include "raids/RaidStore.h"
#include "ui/window/DialogBase.h"

class Image;
class Label;
class TabGroup;
class TeamSoulSlotList;

using ArenaRankRow = Shared<ArenaRankData>;
using ClanRankRow = Shared<ClanData>;

// A page of the total ranking.
class PopupTotalRankingDialogBase : public DialogBase
{
public:
    virtual void Open() { SetActiveCanvas(true); }
    virtual void Close() { SetActiveCanvas(false); }

protected:
    // Scrolls the list smoothly so that the row at that index comes into view.
    Routine CoFocus(Ref<Recycling::RecyclingListBase> list, int index, int count);
};

class PopupTotalRankingDialogTotal : public PopupTotalRankingDialogBase
{
public:
    static void Describe(Members<PopupTotalRankingDialogTotal>&) {}
};

class TotalRankingArenaScrollView : public Recycling::RecyclingList<ArenaRankRow>
{
};

// One player of the arena board.
class TotalRankingArenaCell : public Recycling::CellOf<ArenaRankRow>
{
public:
    static void Describe(Members<TotalRankingArenaCell>& m);
    void UpdateContent(const ArenaRankRow& item) override;

private:
    std::vector<Ref<Object>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Image> mImage_Grade;
    Ref<Label> mText_Grade;
    Ref<Image> mImage_NationFlag;
    Ref<Label> mText_Name;
    Ref<Label> mText_Point;
};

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
    Ref<TotalRankingArenaScrollView> mScrollView;
};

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

// The game's ranking boards, a tab each.
class PopupTotalRanking : public PopupWindow<>
{
public:
    enum class TabType
    {
        Total,
        Arena,
        Raid
    };

    static void Describe(Members<PopupTotalRanking>& m);

    WindowResult<> Open();
    void OnValueChangedTab(int index);
    void OnClickJoinClan();
    void Close();

private:
    std::vector<Ref<PopupTotalRankingDialogBase>> mDialogBase;
    Ref<TabGroup> mTabGroup;
};

// A choice between the ranking boards; no screen opens it.
class PopupTotalRankingSelect : public PopupWindow<>
{
public:
    static void Describe(Members<PopupTotalRankingSelect>& m);

    WindowResult<> Open() { return OpenWindow(); }
    void Close() { CloseWindow(); }
    void OnClickTotalRanking() {}
    void OnClickPickRanking();
};
