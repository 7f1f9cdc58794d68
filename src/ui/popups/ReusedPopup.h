#pragma once

#include "ui/window/WindowBase.h"
#include "ui/window/WindowResult.h"

// A yes-or-no popup that serves one caller after another. Each use gets exactly one answer, and by then the popup is
// hidden and free, so the answer's callback may open it again.
class ReusedPopup : public WindowBase
{
public:
    Type WindowType() const override { return Type::Popup; }
    void OnBackButton() override;

    // Whether the latest use was closed, rather than pushed aside by the next.
    bool WasAnswered() const { return mWasAnswered; }

protected:
    void OnAfterAdd() override { PlayOpenOrCloseSound(true); }
    void OnSetEnabled(bool enable) override;
    // Forget what belongs to the use that is ending.
    virtual void OnUseEnded() {}

    // Ends the use in progress, if any: with false, or with the pressed answer when it is closing already.
    void Vacate();
    void Show(bool animated);
    void CloseAnimated(bool answer);
    void EndUse(bool answer);

    WindowResult<bool> mResult;
    std::function<void(bool)> mOnComplete;
    bool mCanReceiveBackButton = false;

private:
    Routine CoWaitOutAnimation();

    bool mIsInUse = false;
    bool mWasAnswered = false;
    std::optional<bool> mPressedAnswer;
    RoutineHandle mClosing;
};
