#pragma once

#include "ui/window/ResultWindow.h"

class Animator;
class BattleGroup;
class BattleStoryFormation;
struct ClipSet;

// Frames a story scene between two animations, at normal speed and with a skip button, and answers when it is over.
class BattleStoryPanel : public PanelWindow<>
{
public:
    static void Describe(Members<BattleStoryPanel>& m);

    WindowResult<> Open(Shared<BattleGroup> battle, Ref<BattleStoryFormation> story);
    void OnClickSkip();
    void Close();
    void OnBackButton() override {}

private:
    void OnCreate() override;

    void ShowSouls(bool shown) const;
    Routine CoBGAni(std::shared_ptr<ClipSet> clips);
    Routine CoWaitStory();
    Routine CoEnd();

    std::shared_ptr<ClipSet> mController_Start;
    std::shared_ptr<ClipSet> mController_End;
    Ref<Animator> mAni_BG;
    Ref<Object> mObj_Skip;

    Shared<BattleGroup> mBattleGroup;
    Ref<BattleStoryFormation> mCurrentStory;
    // The battle's own, to return to.
    float mTimeScale = 1;
    // The scene is ending.
    bool mIsSkip = false;
};
