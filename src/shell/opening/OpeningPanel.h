#pragma once

#include "ui/window/ResultWindow.h"

class Animator;
class Label;
class SoundClip;

// Plays the opening animation once, and can show a download's progress meanwhile.
class OpeningPanel : public PanelWindow<>
{
public:
    static void Describe(Members<OpeningPanel>& m);

    WindowResult<> Open(bool canSkip);
    void Close();
    void OnBackButton() override { Close(); }
    // From 0 to 1; at 1 the animation can be skipped.
    void SetDownloadingInfo(float progress);

private:
    void OnSkipButton() { Close(); }
    // The animation calls these two.
    void SetString(int id);
    void SetSound(std::shared_ptr<SoundClip> clip);
    Routine CoCloseWhenPlayed();

    Ref<Animator> mAnimator;
    Ref<Label> mText;
    Ref<Object> SkipButtonObject;
    Ref<Object> DownloadingInfo;
    std::shared_ptr<SoundClip> mLastClip;
    RoutineHandle mWait;
};
