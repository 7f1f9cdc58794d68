#pragma once

#include "ui/window/UIAnimation.h"
#include "ui/window/WindowBase.h"
#include "ui/window/WindowResult.h"

// A window that opens and closes in the usual way: push, show and hand out a result; pop, hide and answer it.
// Derive from `PopupWindow<T>` or `PanelWindow<T>`, where T is the type of the answer, if there is one.
template <WindowBase::Type kType, class T>
class ResultWindow : public WindowBase
{
public:
    Type WindowType() const override { return kType; }
    // Closes with the default answer.
    void OnBackButton() override { CloseWindow(); }

protected:
    WindowResult<T> OpenWindow()
    {
        TrackWindow();
        SetCanvasVisible(true);
        return mResult.Renew();
    }

    void CloseWindow(T answer = {})
    {
        // The window that is uncovered may open this one again at once.
        const WindowResult<T> result = std::exchange(mResult, {});
        UntrackWindow();
        if (!mResult)
            SetCanvasVisible(false);
        result.Done(std::move(answer));
    }

    // The same with the "In" and "Out" animations, during which no window takes input.
    WindowResult<T> OpenWindowAnimated()
    {
        WindowResult<T> result = OpenWindow();
        InterfaceExtensionMethods::PlayUIAnimation(*this, "In", true);
        return result;
    }

    RoutineHandle CloseWindowAnimated(T answer = {}) { return Start(CoCloseAnimated(std::move(answer))); }

    // The home button of a panel's top bar hides the panel and answers with the default.
    void OnCreate() override
    {
        WindowBase::OnCreate();
        if (kType != Type::Panel)
            return;
        OnToRoot = [this] {
            SetCanvasVisible(false);
            mResult.Finish();
            return true;
        };
    }

    WindowResult<T> mResult;

private:
    Routine CoCloseAnimated(T answer)
    {
        co_await InterfaceExtensionMethods::PlayUIAnimation(*this, "Out", true);
        CloseWindow(std::move(answer));
    }
};

template <class T = std::monostate>
using PopupWindow = ResultWindow<WindowBase::Type::Popup, T>;

template <class T = std::monostate>
using PanelWindow = ResultWindow<WindowBase::Type::Panel, T>;
