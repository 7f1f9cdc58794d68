#pragma once

#include "core/state/ClanData.h"
#include "core/state/RaidRankData.h"
#include "raids/RaidStore.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class LeaderSoulSlot;
class TabGroup;
struct RaidData;

// The parts that show a rank: a medal for each top rank, else the number.
struct RankParts
{
    std::vector<Ref<Image>> mObj_RankSprites;
    Ref<Label> mText_Rank;

    static void Describe(Members<RankParts>& m);
    // Rank 0 shows `unranked` where given, else the number as any other.
    void Show(int rank, std::string_view unranked = {}) const;
};

// A member's points against the current boss.
class PopupClanRaidMemberListCell : public Recycling::CellOf<Shared<RaidRankData>>
{
public:
    static void Describe(Members<PopupClanRaidMemberListCell>& m);

    void UpdateContent(const Shared<RaidRankData>& row) override;
    // The row's parts filled from an entry; the own row shows "-" for rank 0.
    void Fill(const RaidRankData& row, bool isOwnRow);

private:
    RankParts mRank;
    Ref<Image> mImage_Tier;
    Ref<Label> mText_TierLevel;
    Ref<Label> mText_TierName;
    Ref<Label> mText_Name;
    Ref<Label> mText_Point;
    // Master, sub-master, general.
    std::vector<Ref<Object>> mObj_MemberGrade;
};

// A clan in the clan raid's ranking; touching it shows the clan.
class PopupClanRaidTotalClanRankingListCell : public Recycling::CellOf<Shared<ClanData>>
{
public:
    static void Describe(Members<PopupClanRaidTotalClanRankingListCell>& m);

    void UpdateContent(const Shared<ClanData>& clan) override;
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

// A member of the player's clan by their clan raid points this season.
class PopupClanRaidTotalMemberRankingListCell : public Recycling::CellOf<Shared<ClanMemberData>>
{
public:
    static void Describe(Members<PopupClanRaidTotalMemberRankingListCell>& m);

    void UpdateContent(const Shared<ClanMemberData>& member) override;

private:
    RankParts mRank;
    Ref<LeaderSoulSlot> mLeaderSoul;
    Ref<Label> mText_Name;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_LastLogin;
    Ref<Image> mImage_Tier;
    Ref<Label> mText_TierLevel;
    Ref<Label> mText_TierName;
    Ref<Label> mText_Grade;
    Ref<Label> mText_Point;
};

class PopupClanRaidTotalMemberRankingScrollView : public Recycling::RecyclingList<Shared<ClanMemberData>>
{
};

class PopupClanRaidMemberRanking : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanRaidMemberRanking>& m);

    // The rank is the window's; the own row comes from the server.
    WindowResult<> Open(int rank, Shared<RaidData> boss);
    void Close() { CloseWindow(); }

private:
    Routine CoWaitForRankingList();

    Ref<PopupRaidRankingScrollView> mScrollView;
    Ref<PopupClanRaidMemberListCell> mMyInfo;
    Shared<RaidData> mRaidData;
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

class PopupClanRaidClanInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanRaidClanInfo>& m);

    WindowResult<> Open(Shared<ClanData> clan);
    void SetClanInfo(const ClanData& clan);
    void Close() { CloseWindow(); }

private:
    Routine CoWaitForMembers();

    Ref<Object> mObj_Info;
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_Level;
    Ref<Label> mText_Name;
    Ref<Label> mText_MasterName;
    Ref<Label> mText_Introduction;
    Ref<Image> mImage_Tier;
    Ref<Label> mText_TierLevel;
    Ref<Label> mText_TierName;
    SeasonTexts mSeason;
    Ref<PopupClanRaidTotalMemberRankingScrollView> mMemberList;
    Shared<ClanData> mClanData;
};

class PopupClanRaidTotalRanking : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanRaidTotalRanking>& m);

    WindowResult<> Open();
    void OnValueChangedTab(int index);
    void OnClickCellInfo(int index);
    void Close() { CloseWindow(); }

    // Highest points first; equal points keep the server's order. Numbers the members from 1.
    static std::vector<Shared<ClanMemberData>> Ranked(std::vector<Shared<ClanMemberData>> members);

private:
    void OnCreate() override;
    Routine CoWaitForTotalClanRanking();
    Routine CoWaitForTotalMemberRanking();
    void SetMyInfo(const ClanData& clan);

    Ref<TabGroup> mTabGroup;
    Ref<PopupClanRaidTotalClanRankingScrollView> mClanList;
    Ref<PopupClanRaidTotalMemberRankingScrollView> mMemberList;
    Ref<Object> mObj_Header;
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_Level;
    Ref<Label> mText_Name;
    Ref<Label> mText_MasterName;
    SeasonTexts mSeason;
    Ref<PopupClanRaidClanInfo> mClanInfo;
};
