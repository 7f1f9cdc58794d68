#pragma once

#include "net/messages/BattleEndMessages.h"
#include "ui/window/ResultWindow.h"

class Animator;
class BattleGroup;
class Image;
class Label;
class StageMonthRewardScrollView;
class StageRewardScrollView;
class StageResultSoulSlot;
class Toggle;

// The end of a story stage or a daily dungeon: the stars, what was won, the team's experience; then where to go on.
class PopupStageResult : public PanelWindow<>
{
public:
    using Outcome = Shared<NetworkMessages::BattleEndResponse::ApplyResult>;

    static void Describe(Members<PopupStageResult>& m);

    // The souls are the team's as they were before the answer's merge; a daily dungeon's result is no stage.
    WindowResult<> Open(Outcome outcome, std::vector<Shared<BaseSoulData>> partySouls, bool isWin, bool isStage,
                        Shared<BattleGroup> battle);
    void OnBackButton() override { OnDungeonSelectButton(); }

    void OnToggleRepeatBattle(bool isOn);
    void OnRestartButton();
    void OnNextStageButton();
    void OnWorldMapSelectButton();
    void OnDungeonSelectButton();
    void OnToLobbyButton();
    void OnToRaid();
    void OnToDailyDungeon();
    void OnClickDetailInfo();

private:
    void OnCreate() override;
    // The rewards arrive one after another, the first after `delay`; answers how many.
    int ShowRewards(float delay);
    Routine CoProcessStageResult();
    // The stars won light up one after another, and then the rewards take their turns.
    Routine CoCelebrate(std::vector<int> earned, float rewardSeconds);
    Routine SavePartyToServer(OrderedMap<std::string, std::vector<int>> parties);
    // True when one started and took over.
    bool StartTutorialsOfAWin();
    Routine CoRestart();
    Routine CoWaitAnAutoRestart();
    void StopAutoRepeat();
    void GoToLobbyScene();

    Ref<Image> mStageIcon;
    Ref<Label> mStageName;
    Ref<Label> mStageDifficultyText;
    Ref<Object> mWinObject;
    Ref<Object> mLoseObject;
    Ref<Toggle> mRepeatToggle;
    Ref<StageRewardScrollView> mRewardScroll;
    Ref<StageMonthRewardScrollView> mMonthRewardScroll;
    std::vector<Ref<StageResultSoulSlot>> mResultSoulSlots;
    Ref<Object> mObj_DailyDungeon;
    // The boss that the win uncovered, when there is one: the raids' popup, held as an object of the template.
    Ref<Object> mRaidDiscover;
    Ref<Object> mObj_NextDungeon;
    Ref<Object> mObj_WorldMap;
    Ref<Object> mObj_AreaMap;
    Ref<Object> mObj_PlayAgain;
    Ref<Object> mNextStageButton;
    std::vector<Ref<Label>> mText_StageClearContion;
    std::vector<Ref<Object>> mObj_Star;
    std::vector<Ref<Object>> mObj_Star_Effect;
    Ref<Animator> mAnimator_Reward;
    Ref<Object> mSweepConditionRoot;
    std::vector<Shared<BaseSoulData>> mNewSoulList;
    Shared<BattleGroup> mBattleGroup;
    bool mIsWin = false;
    bool mIsRepeat = false;
    bool mSkipToggleCallback = false;
    Outcome mOutcome;
    RoutineHandle mAutoRepeatRoutine;
    RoutineHandle mCelebration;
};
