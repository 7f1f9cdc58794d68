#pragma once

#include "arena/ArenaLists.h"
#include "core/data/enums/ArenaEnums.h"
#include "core/text/SupportedCountry.h"
#include "engine/runtime/DateTime.h"
#include "ui/window/ResultWindow.h"

class ArenaRewardBoxGroup;
class ArenaTabUserInfo;
class Button;
class Label;
class PopupArenaLoading;
class PopupArenaBattleRecord;
class PopupArenaWorldBattleRecode;
class PopupArenaTierInfo;
class PopupItemRewardBoxInfo;
class TabGroup;

// The arena: the player's standing, the reward boxes, the season's countdown and the rankings of players and nations,
// from which a battle against another player's saved team starts.
class MainArenaPanel : public PanelWindow<>
{
public:
    static constexpr int ARENA_COST_TICK = 1;

    static void Describe(Members<MainArenaPanel>& m);

    void Open(Enumerations::ArenaTabType tab);
    bool Close();
    void OnBackButton() override;

    void OnMainTabChanged(int index);
    void OnRankingInfoTabChanged(int index);
    void OnStartBattleButton();
    void OnclickRandomstart();
    void OnClickArenaCell(int index);
    void OnClickMyInfo();
    void UpdateWorldScrollView();
    void WorldBattleInfo(SupportedCountry nation);
    void OnClickWorldRankInfo();
    void OnClickTierInfo();
    void OnClickBattleRecord();
    void OnClickArenaShopOpen();
    void OnClickBoxRoutine();
    // The lesson's hook: the nation tab.
    void OnclickTuto();

    Ref<ArenaRewardBoxGroup> RewardBoxGroup() const { return mArenaRewardBoxGroup; }
    SupportedCountry CurrentSelectNation() const { return mCurrentSelectNation; }
    void SetCurrentSelectNation(SupportedCountry nation) { mCurrentSelectNation = nation; }
    Enumerations::ArenaBattleType BattleType() const { return mBattleType; }

    // What the countdown shows with that much of the season left; never below zero.
    static std::string CountdownText(TimeSpan left);

private:
    void OnUpdate() override;
    Routine OpenNewPanel();
    void Clear();
    void UpdateCountdown();
    Routine CoLoadRanking(int nationId);
    Routine CoLoadFriendInfo();
    Routine CoLoadWorldRanking();
    Routine CoStartBattleButton();
    void UnlockTabs();

    Ref<ArenaTabUserInfo> mUserInfo;
    Ref<ArenaRewardBoxGroup> mArenaRewardBoxGroup;
    Ref<PopupArenaLoading> mArenaLoading;
    Ref<ArenaRankingScrollView> mScrollViewRanking;
    Ref<ArenaRankingScrollView> mScrollViewFriends;
    Ref<ArenaWorldRankingScrollView> mScrollViewWorldRanking;
    Ref<ArenaRankingListCell> myRankingInfo;
    Ref<ArenaWorldRankingListCell> MyNationRankingInfo;
    Ref<ArenaWorldRankingListCell> WorldNationRankingInfo;
    Ref<PopupArenaTierInfo> mPopupTierInfo;
    Ref<PopupArenaBattleRecord> mPopupBattleRecord;
    Ref<PopupArenaWorldBattleRecode> mPopupWorldBattleRecord;
    Ref<PopupItemRewardBoxInfo> RewardBoxInfo;
    Ref<TabGroup> mMainTabGroup;
    Ref<TabGroup> mRankingInfoTabGroup;
    Ref<Object> mRankingPanel;
    Ref<Object> mWorldRankingPanel;
    Ref<Button> mButton_StartBattle;
    Ref<Label> mText_InitTime;
    Ref<Label> mText_BattleFreeRemainCnt;
    Ref<Label> mText_BattlePriceCnt;
    Ref<Label> mText_BattlePriceCntFast;
    Ref<Object> ButtonBoxRoutine;
    // Over a list that came back empty.
    Ref<Label> mText_Empty;

    Enumerations::ArenaTabType mCurrentArenaTab = Enumerations::ArenaTabType::Ranking;
    Enumerations::ArenaBattleType mBattleType = Enumerations::ArenaBattleType::World;
    SupportedCountry mCurrentSelectNation = SupportedCountry(-1);
    DateTime _resetDate;
    TimeSpan mLeftTime;
    int arenaFreeTicket = 0;
    bool mStarting = false;
};
