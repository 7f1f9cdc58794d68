#pragma once

#include "arena/ArenaLists.h"
#include "core/data/enums/ArenaEnums.h"
#include "core/text/SupportedCountry.h"
#include "engine/runtime/DateTime.h"
#include "ui/window/ResultWindow.h"

class ArenaRewardBoxGroup;
class ArenaTierIcon;
class Image;
class Label;
class PopupArenaLoading;
class PopupArenaBattleRecord;
class PopupArenaWorldBattleRecode;
class PopupArenaTierInfo;
class PopupItemRewardBoxInfo;
class ProgressBar;
class TabGroup;
class TeamSoulSlotList;
struct ColosseumData;

// The player's own colosseum standing: results, ranks, tier and the points the colosseum produces.
class ColosseumMyInfoTab : public DialogBase
{
public:
    static void Describe(Members<ColosseumMyInfoTab>& m);

    void Setup(const ColosseumData& info);
    void UpdateArenaPointInfo();
    void Close() { SetActiveCanvas(false); }

private:
    Ref<ArenaTierIcon> mTierIcon;
    Ref<Label> mText_Win;
    Ref<Label> mText_Lose;
    Ref<Object> mObj_WinRecord;
    Ref<Label> mText_Rank;
    Ref<Label> mText_WorldRank;
    Ref<Label> mText_Point;
    Ref<Label> mText_NextTierPoint;
    Ref<ProgressBar> mProgress_TierGuage;
    Ref<Label> mText_ProducedPoint;
    Ref<Label> mText_ProduceRate;
};

// The colosseum: three teams against another player's three, the player's standing, the rankings of players and
// nations, the reward boxes and the season's countdown.
class ColosseumPanel : public PanelWindow<>
{
public:
    static constexpr int kTeams = 3;

    static void Describe(Members<ColosseumPanel>& m);

    void Open(Enumerations::ArenaTabType tab);
    bool Close();
    void OnBackButton() override;

    SupportedCountry CurrentSelectNation() const { return mCurrentSelectNation; }
    void SetCurrentSelectNation(SupportedCountry nation) { mCurrentSelectNation = nation; }
    void UpdateWorldScrollView();
    void WorldBattleInfo(SupportedCountry nation);

    void OnClickStartBattle();
    void OnclickRandomstart();
    void OnClickTeamSetting();
    void OnClickHarvestPoint();
    void OnClickBattleRecord();
    void OnClickTierInfo();
    void OnClickBoxRoutine();
    void OnClickShopOpen();
    void OnClickWorldRankInfo();
    void OnClickMyInfo();
    void OnClickColosseumCell(int index);
    void OnTabChanged(int index);
    void OnRankingInfoTabChanged(int index);

    Ref<ArenaRewardBoxGroup> RewardBoxGroup() const { return mArenaRewardBoxGroup; }

private:
    void OnUpdate() override;
    void RefreshTeams();
    void UpdateCountdown();
    void UnlockTabs();
    Routine CoOpen();
    Routine CoStartBattle();
    Routine CoTeamSetting();
    Routine CoHarvest();
    Routine CoLoadRanking(int nationId);
    Routine CoLoadFriendInfo();
    Routine CoLoadNationRanking();

    std::vector<Ref<TeamSoulSlotList>> mTeamSlots;
    Ref<Label> mText_UserName;
    Ref<Image> mImage_NationalFlag;
    Ref<ArenaRewardBoxGroup> mArenaRewardBoxGroup;
    Ref<Object> ButtonBoxRoutine;
    Ref<ColosseumMyInfoTab> mMyInfoTab;
    Ref<Object> mRankingPanel;
    Ref<Object> mWorldRankingPanel;
    Ref<TabGroup> mMainTabGroup;
    Ref<TabGroup> mRankingInfoTabGroup;
    Ref<ArenaRankingScrollView> mScrollViewRanking;
    Ref<ArenaRankingScrollView> mScrollViewFriends;
    Ref<ArenaRankingListCell> myRankingInfo;
    Ref<ArenaWorldRankingScrollView> mScrollViewWorldRanking;
    Ref<ArenaWorldRankingListCell> MyNationRankingInfo;
    Ref<ArenaWorldRankingListCell> WorldNationRankingInfo;
    Ref<Label> mText_FreeTicket;
    Ref<Label> mText_BattlePriceCnt;
    Ref<Label> mText_BattlePriceCntFast;
    Ref<Label> mText_InitTime;
    // Over a list that came back empty.
    Ref<Label> mText_Empty;
    Ref<Label> mText_NationEmpty;
    Ref<PopupArenaLoading> mArenaLoading;
    Ref<PopupArenaTierInfo> mPopupTierInfo;
    Ref<PopupArenaBattleRecord> mPopupBattleRecord;
    Ref<PopupArenaWorldBattleRecode> mPopupWorldBattleRecord;
    Ref<PopupItemRewardBoxInfo> RewardBoxInfo;

    SupportedCountry mCurrentSelectNation = SupportedCountry(-1);
    Enumerations::ArenaTabType mCurrentArenaTab = Enumerations::ArenaTabType::Ranking;
    Enumerations::ArenaBattleType mBattleType = Enumerations::ArenaBattleType::World;
    int ColosseumFreeTicket = 0;
    int COLOSSEUM_COST_TICK = 2;
    DateTime _resetDate;
    TimeSpan mLeftTime;
    bool mBusy = false;
};
