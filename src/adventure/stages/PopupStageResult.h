#pragma once

#include "net/messages/BattleEndMessages.h"
#include "ui/window/ResultWindow.h"

class Label;
class RewardScrollView;
class StageResultSoulSlot;
class Toggle;

// The end of a story stage or a daily dungeon: the stars, what was won, the team's experience; then where to go on.
class PopupStageResult : public PopupWindow<>
{
public:
    using Outcome = Shared<NetworkMessages::BattleEndResponse::ApplyResult>;

    static void Describe(Members<PopupStageResult>& m);

    WindowResult<> Open(bool isWin, Outcome outcome, std::vector<Shared<BaseSoulData>> partySouls);
    void OnBackButton() override { OnDungeonSelectButton(); }

    void OnToggleRepeatBattle(bool isOn);
    void OnRestartButton();
    void OnNextStageButton();
    void OnWorldMapSelectButton();
    void OnDungeonSelectButton();
    void OnToLobbyButton();

private:
    Routine CoProcessStageResult();
    Routine CoRestart();
    Routine CoWaitAnAutoRestart();
    void StopAutoRepeat();
    void GoToLobbyScene();

    std::vector<Ref<Object>> mStars;
    Ref<Object> mStarRow;
    Ref<Label> mTitle;
    Ref<Object> mWinObject;
    Ref<Object> mLoseObject;
    Ref<RewardScrollView> mRewardList;
    std::vector<Ref<StageResultSoulSlot>> mSoulSlots;
    Ref<Toggle> mRepeatToggle;
    Ref<Object> mNextStageButton;
    Ref<Object> mRestartButton;
    bool mIsWin = false;
    bool mSkipToggleCallback = false;
    Outcome mOutcome;
    RoutineHandle mAutoRepeatRoutine;
};
