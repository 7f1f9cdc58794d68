/*
 * Declares the popup that holds both total ranking lists, the header for the player's clan and the
 * clan information popup. Open returns the window's result at once, while the rows arrive later
 * through the two routines.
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
class TabGroup;
class PopupClanRaidTotalClanRankingScrollView;
class PopupClanRaidTotalMemberRankingScrollView;
class PopupClanRaidClanInfo;

class PopupClanRaidTotalRanking : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanRaidTotalRanking>& m);

    WindowResult<> Open();
    void OnValueChangedTab(int index);
    // Takes a row index of the clan list, not a clan ID or a rank.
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
    // Holds the player's clan; SetMyInfo shows it, and each new clan request hides it first.
    Ref<Object> mObj_Header;
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_Level;
    Ref<Label> mText_Name;
    Ref<Label> mText_MasterName;
    SeasonTexts mSeason;
    Ref<PopupClanRaidClanInfo> mClanInfo;
};
