#pragma once

#include "ui/window/ResultWindow.h"

class Label;

// What the desktop shows for a rewarded video: a countdown over the whole screen, which the player may close early.
class RewardedVideoScreen : public PopupWindow<bool>
{
public:
    static void Describe(Members<RewardedVideoScreen>& m);

    // Answers whether the video ran to its end, then goes.
    void Play(float seconds, std::function<void(bool watched)> done);
    void OnClickClose() { Finish(false); }

private:
    void Finish(bool watched);
    Routine CoCount(float seconds);

    std::function<void(bool)> mDone;
    Ref<Label> mText_Countdown;
};
