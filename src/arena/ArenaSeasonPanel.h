#pragma once

#include "arena/ArenaWorldRankingList.h"
#include "arena/PopupArenaTierInfo.h"
#include "arena/widgets/ArenaRankingList.h"
#include "core/data/enums/ArenaEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/text/SupportedCountry.h"
#include "ui/window/SeasonPanel.h"

class ArenaRewardBoxGroup;
class Button;
class Label;
class PopupArenaLoading;
class PopupArenaBattleRecord;
class PopupArenaWorldBattleRecode;
class PopupArenaTierInfo;
class PopupItemRewardBoxInfo;
class TabGroup;

// What the arena's window and the colosseum's share: the rankings of players, friends and nations with their tabs,
// the reward boxes, the records, the tier table, the price of a battle and the season's countdown. The mode decides
// which requests the lists send and which records and boxes open.
class ArenaSeasonPanel : public SeasonPanel
{
public:
    static void Describe(Members<ArenaSeasonPanel>& m);

    bool Close();
    void OnBackButton() override;
    virtual void OnRankingInfoTabChanged(int index);

    SupportedCountry CurrentSelectNation() const { return mCurrentSelectNation; }
    void SetCurrentSelectNation(SupportedCountry nation) { mCurrentSelectNation = nation; }
    void UpdateWorldScrollView();
    void WorldBattleInfo(SupportedCountry nation);

    void OnClickMyInfo();
    void OnClickWorldRankInfo();
    void OnClickTierInfo();
    void OnClickBattleRecord();
    void OnClickBoxRoutine();

    Ref<ArenaRewardBoxGroup> RewardBoxGroup() const { return mArenaRewardBoxGroup; }

protected:
    explicit ArenaSeasonPanel(Enumerations::StageType stage) : mStage(stage) {}

    bool IsColosseum() const { return mStage == Enumerations::StageType::COLOSSEUM; }
    // The page of the player's own standing, which closes with the window.
    virtual void CloseInfo() = 0;
    // Frees the tabs that wait for a list.
    virtual void UnlockTabs();
    // Tells the player that the mode is closed, and closes the window.
    Routine CoShowClosed(int textId);
    // The box information is for holders of a monthly package.
    void EnableBoxRoutine();
    // The season ends with the month.
    void StartCountdown();
    void UpdateCountdown();
    // The free battles left of the total, and the price of the next battle.
    void ShowTickets(const Ref<Label>& freeTickets, int left, int total, int cost);
    // The player behind a row of the list shown.
    void OpenRankerInfo(int index);
    Routine CoLoadRanking(int nationId);
    Routine CoLoadFriendInfo();
    // Sets `mNationsShown` when the list came.
    Routine CoLoadNationRanking();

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
    // Usable while a monthly package is active.
    Ref<Button> ButtonBoxRoutine;
    Ref<Label> mText_InitTime;
    Ref<Label> mText_BattlePriceCnt;
    Ref<Label> mText_BattlePriceCntFast;
    // Over a list that came back empty.
    Ref<Label> mText_Empty;
    Ref<Label> mText_NationEmpty;
    bool mNationsShown = false;

    Enumerations::StageType mStage;
    Enumerations::ArenaTabType mCurrentArenaTab = Enumerations::ArenaTabType::Ranking;
    Enumerations::ArenaBattleType mBattleType = Enumerations::ArenaBattleType::World;
    SupportedCountry mCurrentSelectNation = SupportedCountry(-1);

private:
    void OnUpdate() override;
    void ShowRanking(int nationId, const std::vector<Shared<ArenaRankData>>& rows, const Shared<ArenaRankData>& mine);
    void ShowFriends(const std::vector<Shared<ArenaRankData>>& rows);
    void ShowNations(const std::vector<Shared<ArenaRankData>>& rows);
};
