/*
 * Declares the popup that holds one stage's sweep limits and the chosen count, with button
 * handlers that only pass a wish to ApplySweepCount or start a routine.
 */
#pragma once

#include "ui/window/ResultWindow.h"

class Button;
class Label;
class PopupSweepResult;
class TextInput;

// How many times to sweep a stage, within its limits, the tickets and the battle points; then the sweep.
class PopupSweepCountSetting : public PopupWindow<>
{
public:
    static void Describe(Members<PopupSweepCountSetting>& m);

    WindowResult<> Open(int stageId);
    void ApplySweepCount(int wished);
    int ChosenCount() const { return mItemCount; }

private:
    void OnEndEditCount(std::string text);
    void OnClickPlus() { ApplySweepCount(mItemCount + 1); }
    // At a count of 1 this wishes for 0, which is raised to 1 again.
    void OnClickMinus() { ApplySweepCount(mItemCount - 1); }
    void OnClickMin() { ApplySweepCount(1); }
    void OnClickMax() { ApplySweepCount(std::numeric_limits<int>::max()); }
    void OnClickSweep() { Start(CoWaitForSweep()); }
    void OnClickGoToShop() { Start(CoWaitForShop()); }
    Routine CoWaitForShop();
    Routine CoWaitForSweep();

    Ref<Label> mText_BattlePoint;
    Ref<Label> mText_SweepTicket;
    Ref<TextInput> mInputField_Count;
    Ref<Label> mText_SweepLimitCount;
    Ref<Button> mButton_Sweep;
    Ref<PopupSweepResult> mSweepResult;
    int mStageProtoID = 0;
    int mMaxCount = 0;
    // The count after limiting, at least 1 even when no sweep is possible.
    int mItemCount = 1;
    int mCurrentTicketCount = 0;
    // Sweeps left for the stage, not the number chosen; 0 turns the button off.
    int mSweepCount = 0;
};
