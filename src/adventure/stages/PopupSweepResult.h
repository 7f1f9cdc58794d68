/*
 * Declares the popup that takes the applied answer of a sweep request, shows it in one routine and
 * leaves the team's bars to a second.
 */
#pragma once

#include "net/messages/AdventureMessages.h"
#include "ui/window/ResultWindow.h"

class Animator;
class Label;
class LevelDigits;
class PrepareBattleDialog;
class ProgressBar;
class StageResultSoulSlot;
class StageRewardScrollView;

// What a run of sweeps gave: the rewards, the account's experience and level, and the team's experience.
class PopupSweepResult : public PopupWindow<>
{
public:
    using Outcome = Shared<NetworkMessages::AdventureSweepResponse::ApplyResult>;

    static void Describe(Members<PopupSweepResult>& m);

    WindowResult<> Open(Outcome outcome, int sweepCount, int stageId);
    void OnBackButton() override { CloseWindow(); }

private:
    // Runs the whole sequence after opening, including the merge of the account's data.
    Routine CoWaitForResult(Outcome outcome);
    // Finishes once all visible bars are done and the souls' experience is merged.
    Routine CoSetupSoulsExp(Outcome outcome);

    Ref<Label> mText_SweepCount;
    Ref<Label> mText_CurrentLevel;
    Ref<Label> mText_NextLevel;
    Ref<ProgressBar> mAccountExp;
    Ref<Label> mText_Exp;
    std::vector<Ref<StageResultSoulSlot>> mResultSoulSlots;
    Ref<StageRewardScrollView> mScrollView;
    // May be absent; when present, its team is redrawn after the souls have changed.
    Ref<PrepareBattleDialog> mPrepareDialog;
    Ref<Object> mShiny_RankUp;
    Ref<Object> mObj_NextLevel;
    Ref<LevelDigits> mLevelDigits;
};
