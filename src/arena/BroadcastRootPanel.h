#pragma once

#include "arena/ArenaBattleRecordList.h"
#include "arena/PopupArenaBattleRecord.h"
#include "ui/window/ResultWindow.h"
#include "ui/window/WindowBase.h"

class DropDown;
class Label;
class Slider;
class TextInput;
struct ArenaReplayBattleInfo;

// The damage multiplier of a broadcast battle, in steps between two bounds that its template sets.
class ArenaMultiplerSlider : public Component
{
public:
    static void Describe(Members<ArenaMultiplerSlider>& m);

    float CurrentVal = 1;

    void SetValue(float value);
    void OnValueChagne(float position);

private:
    void OnStart() override;

    Ref<Slider> mSlider;
    Ref<Label> mPercentText;
    float mStartVal = 1;
    float mEndVal = 2;
    float mStepVal = 0.25f;
};

// Picks random recorded battles from the server and plays them one after another, a countdown between them.
class BroadcastReplayPopup : public PopupWindow<bool>
{
public:
    static constexpr float kCountdown = 10;
    // Between two searches that found nothing.
    static constexpr float kRetrySeconds = 2;

    static void Describe(Members<BroadcastReplayPopup>& m);

    WindowResult<bool> Open();
    void Close();
    void OnBackButton() override { Close(); }
    // The seconds left as the countdown shows them.
    static std::string CountdownText(float seconds);

private:
    Routine CoWaitTimer(float seconds);
    RoutineOf<Shared<ArenaReplayBattleInfo>> CoFindReplay();

    Ref<Label> mTimerText;
    Ref<Object> mSearchingTextObj;
    Ref<ArenaBattleReplayListCell> mCell;
};

// The operator's console of "BroadcastScene": a battle between two players' stored teams, or recorded battles in a
// loop, until the mode is left.
class BroadcastRootPanel : public RootPanelBase
{
public:
    // For the whole run; the key of the last battle is the replay helper's.
    static inline bool RepeatReplayBattle = false;

    static void Describe(Members<BroadcastRootPanel>& m);

    void OnAfterAdd() override;
    void OnClickPlayBattle();
    void OnClickPlayReplayRepeat();
    void OnClickCopyReplay();
    void OnClickExitBroadcastMode();

protected:
    void OnStart() override;

private:
    Routine CoPlayBattle();

    Ref<TextInput> mUserA_Nation;
    Ref<TextInput> mUserB_Nation;
    Ref<TextInput> mUserA_ID;
    Ref<TextInput> mUserB_ID;
    Ref<DropDown> mUserA_Team;
    Ref<DropDown> mUserB_Team;
    Ref<ArenaMultiplerSlider> mMultiplerSlider;
    Ref<BroadcastReplayPopup> mReplayPopup;
};
