/*
 * Declares the battle-point panel and the screen that prepares a story stage. The panel redraws
 * itself from the user data, while the screen is driven by Open and by the handlers bound in
 * Describe. Two plain numbers, the current stage and the current team, tie the handlers together,
 * and the work that waits on a window or the server sits in the routines.
 */
#pragma once

#include "ui/window/DialogBase.h"

class ItemSlot;
class Label;
class PopupPrepareBattleFriendList;
class PopupSweepCountSetting;
class PrepareBattleHelperFriendSlot;
struct FriendData;
class ProgressBar;
class RewardScrollView;
class SkillSlot;
class TeamSoulSlotList;
class Image;
class StageInfoDialog;
class TabGroup;
class Toggle;

// The battle points, and the switch that lets repeated battles use a battle-point ticket by themselves.
class AutoBattleInfo : public Component
{
public:
    static void Describe(Members<AutoBattleInfo>& m);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnAutoBPTicketUseToggle(bool isOn);
    void Tint(bool isOn);

    // This bar and the text after it are optional parts and may be null; the three members below
    // them are required.
    Ref<ProgressBar> mBPGuage;
    Ref<Label> mBPText;
    Ref<Label> mBPTicketCount;
    Ref<Toggle> mBPTicketAutoUseToggle;
    Ref<Label> mBPTicketNumberText;
};

// The last screen before a story stage: its costs and rewards, the team, repeat, sweep and start.
class PrepareBattleDialog : public DialogBase
{
public:
    static void Describe(Members<PrepareBattleDialog>& m);

    void Open(int stageId, bool openSweep);
    void Close();
    void RefreshTeamInfo(int teamIndex);
    void StartBattle();
    void OnTeamSettingButton();
    int CurrentStageID() const { return mCurrentStageID; }

private:
    void SetupReward();
    // A tap on a team tab changes the saved team at once, with no separate confirmation.
    void OnTeamTab(int index) { RefreshTeamInfo(index); }
    void OnChangedValueInfoTab(int index);
    void OnRepeatToggleButton(bool isOn);
    void OnClickSweep();
    void OpenPrevStage();
    void OpenNextStage();
    void OpenNeighbour(int stageId);
    Routine CoStartBattle();
    Routine CoWaitForTeamSetting();
    void OnClickFriendListSlot() { Start(CoWaitSettingFriendSlot()); }
    Routine CoWaitSettingFriendSlot();

    Ref<Label> mStageName;
    Ref<Label> mBattlePoint;
    Ref<StageInfoDialog> mStageInfo;
    Ref<TabGroup> mDialogTabs;
    Ref<TabGroup> mInfoTabs;
    Ref<TabGroup> mTeamTabs;
    Ref<TeamSoulSlotList> mTeamSlots;
    Ref<SkillSlot> mLeaderSkillSlot;
    Ref<Label> mLeaderSkillText;
    Ref<Image> mChapterAttribute;
    Ref<Toggle> mRepeatToggle;
    Ref<Object> mFirstRewardRoot;
    Ref<ItemSlot> mFirstRewardSlot;
    Ref<Object> mFirstRewardDone;
    Ref<RewardScrollView> mRewardList;
    Ref<Object> mNextStageButton;
    Ref<Object> mPrevStageButton;
    Ref<Object> mBackground;
    Ref<PopupSweepCountSetting> mSweepPopup;
    Ref<PrepareBattleHelperFriendSlot> mHelperSlot;
    Ref<PopupPrepareBattleFriendList> mHelperList;
    // The chosen helper, or null for none. Open resets it, and CoStartBattle reads it.
    Shared<FriendData> mLastSelectedData;
    // The index as last passed to RefreshTeamInfo, handed to the team setting window as its
    // starting team.
    int mCurrentTeamIndex = 0;
    // Stays 0 until the first Open that finds its stage.
    int mCurrentStageID = 0;
};
