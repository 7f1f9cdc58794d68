#pragma once

#include "clans/raid/ClanRaidRankings.h"
#include "core/state/ClanData.h"
#include "core/state/RaidRankData.h"
#include "raids/widgets/PopupRaidRankingScrollView.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
struct RaidData;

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
