#pragma once

#include "core/sound/SoundingWindow.h"
#include "ui/window/LockableCanvas.h"

// A screen or popup on the window stack. It is created hidden, and holds one lock whenever it is not the top.
// Most screens derive from `PopupWindow` or `PanelWindow` in ResultWindow.h rather than from this.
class WindowBase : public LockableCanvas, public SoundingWindow
{
public:
    bool IsCanvasActive() const final { return LockableCanvas::IsCanvasActive(); }

    enum class Type
    {
        // The windows below stay visible.
        Popup,
        // Covers the screen.
        Panel,
    };

    static void Describe(Members<WindowBase>& m);

    virtual Type WindowType() const = 0;
    // The device's back key, or a back button, reached this window.
    virtual void OnBackButton() = 0;

    void SetCanvasVisible(bool active);
    void TrackWindow();
    void UntrackWindow();
    void ToRoot();
    void ToBack() { OnBackButton(); }

    // Asked before going to the root panel from this window; false cancels the move.
    std::function<bool()> OnToRoot;
    // A result or a reveal that the sliding banners wait for, rather than cover.
    bool HoldsBanners = false;

protected:
    friend class WindowManager;

    void OnCreate() override;
    void SetupWindow();

    // An override of any of these calls the base's.
    virtual void OnAfterAdd();
    virtual void OnFocusIn(bool fromBackground) { UnlockInput(); }
    virtual void OnFocusOut(bool toBackground) { LockInput(); }
    virtual void OnHiddenByPanel(bool hidden);
    virtual void OnBeforeRemove();
};

// The bottom window of a scene, pushed when the scene has loaded.
class RootPanelBase : public WindowBase
{
public:
    Type WindowType() const override { return Type::Panel; }
    void OnBackButton() override {}
    virtual bool IsReady() const { return true; }

protected:
    void OnCreate() override;
};
