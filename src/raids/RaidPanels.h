#pragma once

#include "core/state/RaidData.h"
#include "core/state/RaidRankData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class PopupRaidRanking;
class PopupRaidResult;
class PopupRaidReward;
class PopupRaidRewardStore;
class PrepareRaidBattleDialog;
class ProgressBar;
class SkillSlot;
class SoulSlot;
class TabGroup;
class TeamSoulSlotList;

using RaidRow = Shared<RaidData>;
using RaidRankRow = Shared<RaidRankData>;

// "HH:MM:SS" of what is left until then by the device's clock, whole hours past 24 included; never below zero.
std::string RaidRemainingTime(DateTime expiry);

class RaidBossScrollView : public Recycling::RecyclingList<RaidRow>
{
};

// One boss: its name, finder, fighters, hit points and time left, or its kill mark once a reward awaits.
class RaidBossListCell : public Recycling::CellOf<RaidRow>
{
public:
    static void Describe(Members<RaidBossListCell>& m);

    void UpdateContent(const RaidRow& item) override;
    void UpdateWhileVisible();

private:
    void OnUpdate() override { UpdateWhileVisible(); }

    Ref<Label> mText_RemainTime;
    Ref<Label> mText_BossName;
    Ref<Image> mImage_CellImage;
    Ref<Label> mText_FindUserName;
    Ref<Label> mText_JoinCount;
    Ref<Label> mText_Hp;
    Ref<ProgressBar> mProgress_Hp;
    Ref<Object> KillMark;
    Ref<Object> LapTimer;
    RaidRow mCurrentData;
    DateTime mExpireTime;
};

// The player's season rank and points, and the souls that earn an event bonus.
class RaidTabInfo : public Component
{
public:
    static void Describe(Members<RaidTabInfo>& m);

    void Open(int rank);
    void OnClickRanking();
    void OnClickExchangeReward();
    void OnClickRewardInfo();
    // The raid point store popup, which the tab's own store button opens.
    void OnClickRaidStore();

private:
    Routine CoWaitForRanking();
    Routine CoWaitForStore();

    Ref<Label> mText_Ranking;
    Ref<Label> mText_RaidGetPoint;
    Ref<Object> mSoulBonus;
    std::vector<Ref<SoulSlot>> mSoulSlotList;
    Ref<PopupRaidRanking> mRaidRanking;
    Ref<PopupRaidRewardStore> mRewardStore;
};

// Shows what its template holds.
class RankerPlayerInformation : public Component
{
public:
    static void Describe(Members<RankerPlayerInformation>&) {}
    void Setup(SupportedCountry, std::string_view, std::string_view) {}
};

// The friend raids: the bosses offered to the player, the season standing, and the claim of a killed boss's reward.
class MainRaidPanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainRaidPanel>& m);

    void Open() { OpenPanel(); }
    WindowResult<> OpenPanel();
    void InfoUpdate();
    void OnClickCell(int index);
    bool Close();
    void OnBackButton() override;

    const std::vector<RaidRow>& Bosses() const;

private:
    void OnCreate() override;
    Routine CoWaitForRaidData();
    Routine CoRequestReward(uint64_t finderId, uint64_t raidId);

    Ref<RaidBossScrollView> mScrollView;
    Ref<RaidTabInfo> mTabInfo;
    Ref<PrepareRaidBattleDialog> mPrepareDialog;
    Ref<Object> mText_Empty;
    Ref<PopupRaidReward> mPopupReward;
    RaidRow mLastSelectedData;
    int freeTickCount = 0;
};

// A page of the preparation dialog.
class PrepareRaidTabBase : public DialogBase
{
public:
    virtual void Open(const RaidRow& raid) { Open(); }
    virtual void Open() { SetActiveCanvas(true); }
    virtual void Close() { SetActiveCanvas(false); }
};

class PrepareRaidTabBossInfo : public PrepareRaidTabBase
{
public:
    static void Describe(Members<PrepareRaidTabBossInfo>& m);

    using PrepareRaidTabBase::Open;
    void Open(const RaidRow& raid) override;
    void OpenUserInfo();

private:
    void OnUpdate() override;

    Ref<Label> mText_BossHp;
    Ref<Label> mText_RemainTime;
    Ref<Label> mText_FindUserName;
    Ref<ProgressBar> mProgress_BossHpGuage;
    DateTime mExpireTime;
    RaidRow mCurrentData;
};

class PrepareRaidTabRankingScrollView : public Recycling::RecyclingList<RaidRankRow>
{
};

class PrepareRaidTabRankingListCell : public Recycling::CellOf<RaidRankRow>
{
public:
    static void Describe(Members<PrepareRaidTabRankingListCell>& m);

    void UpdateContent(const RaidRankRow& item) override;
    const RaidRankRow& CurrentData() const { return mCurrentData; }

private:
    Ref<Label> mText_Rank;
    Ref<Image> mImage_Rank;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_UserName;
    Ref<Label> mText_Point;
    RaidRankRow mCurrentData;
};

class PrepareRaidTabRankingInfo : public PrepareRaidTabBase
{
public:
    static void Describe(Members<PrepareRaidTabRankingInfo>& m);

    using PrepareRaidTabBase::Open;
    void Open(const RaidRow& raid) override;
    void OnClickUserInfo(int index);

private:
    Routine CoLoad(RaidRow raid);

    Ref<Label> mText_Rank;
    Ref<Image> mImage_Rank;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_UserName;
    Ref<Label> mText_Point;
    Ref<PrepareRaidTabRankingScrollView> mScrollView;
    RaidRow mCurrentData;
};

// Before a raid battle: the boss, the team and its leader skill, the entries, and the sweep and the call for help.
class PrepareRaidBattleDialog : public DialogBase
{
public:
    enum class RaidTabType
    {
        BossInfo,
        Ranking
    };

    static void Describe(Members<PrepareRaidBattleDialog>& m);

    void Open(const RaidRow& raid, int freeTickets);
    void Close();
    void RefreshTeamInfo(int teamIndex);
    void OnValueChangedTab(int index);
    void OnClickBattleRaid();
    void OnClickSweepRaid();
    void OnClickTeamSettingButton();
    void OnClickSupport();
    void BuyRaidTicket();

private:
    Routine CoWaitForTeamSetting();
    Routine CoBattleStart();
    Routine CoSweep();
    Routine CoSupport();
    bool CanEnter();

    Ref<Label> mText_TitleName;
    Ref<Image> mImage_TopIcon;
    Ref<Image> mImage_BossIllust;
    Ref<TeamSoulSlotList> mTeamSoulSlots;
    Ref<TabGroup> mTeamTabs;
    Ref<SkillSlot> mLeaderSkillSlot;
    Ref<Label> mText_LeaderSkillDescription;
    std::vector<Ref<PrepareRaidTabBase>> mRaidTabInfo;
    Ref<TabGroup> mTabGroup;
    Ref<Button> mButton_Sweep;
    Ref<Button> mButton_FriendOpen;
    Ref<PopupRaidResult> mRaidResult;
    Ref<Label> mText_FreeTickCount;
    Ref<Label> mText_TickCount;
    RaidRow mCurrentData;
    int mCurrentTeamIndex = 0;
};
