/*
 * Runs the cycle of one use: `Show` marks the popup taken, `CloseAnimated` records the answer and
 * waits out the closing animation, and `EndUse` frees the popup and reports. `Vacate` ends a use
 * at once, without that wait.
 */
#include "ui/popups/ReusedPopup.h"

#include "engine/anim/Animator.h"
#include "ui/window/UIAnimation.h"
#include "ui/window/WindowManager.h"

void ReusedPopup::OnBackButton()
{
    if (mCanReceiveBackButton)
        CloseAnimated(false);
}

// Hidden unanswered, as when the stack is cleared down to the root: nobody must be left waiting.
void ReusedPopup::OnSetEnabled(bool enable)
{
    WindowBase::OnSetEnabled(enable);
    if (EnabledSelf || !mIsInUse || mPressedAnswer)
        return;
    mOnComplete = nullptr;
    mResult.Finish(false);
}

void ReusedPopup::Vacate()
{
    if (mIsInUse)
        EndUse(mPressedAnswer.value_or(false));
    // Its callback has opened the popup again, and might do so for ever if it were told.
    if (mIsInUse)
    {
        mOnComplete = nullptr;
        EndUse(false);
    }
}

void ReusedPopup::Show(bool animated)
{
    SetCanvasVisible(true);
    mIsInUse = true;
    TrackWindow();
    if (const Ref<Animator> animator = Get<Animator>(); animator && animated)
    {
        animator->SetTrigger("In");
        animator->Advance(0);
    }
}

void ReusedPopup::CloseAnimated(bool answer)
{
    // The first press wins: a second one during the animation changes nothing.
    if (!mIsInUse || mPressedAnswer)
        return;
    mPressedAnswer = answer;
    mClosing = Start(CoWaitOutAnimation());
}

Routine ReusedPopup::CoWaitOutAnimation()
{
    // Without an animation a frame still passes, so that `EndUse` does not run inside `Start`,
    // before `mClosing` is set.
    if (const RoutineHandle animation = InterfaceExtensionMethods::PlayUIAnimation(*this, "Out", true))
        co_await animation;
    else
        co_await NextFrame();
    EndUse(mPressedAnswer.value_or(false));
}

void ReusedPopup::EndUse(bool answer)
{
    mClosing.Stop();
    mIsInUse = false;
    mWasAnswered = std::exchange(mPressedAnswer, {}).has_value();
    // What belongs to this use is moved out and the popup freed before anyone is told, because the
    // callback may open it again and its new state must not be overwritten.
    const WindowResult<bool> result = std::exchange(mResult, {});
    const std::function<void(bool)> onComplete = std::exchange(mOnComplete, nullptr);
    OnUseEnded();

    SetCanvasVisible(false);
    if (const Ref<WindowManager> windows = WindowManager::Instance())
        windows->RemoveWindow(*this);
    result.Done(answer);
    if (onComplete)
        onComplete(answer);
}
