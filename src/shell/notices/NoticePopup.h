#pragma once

#include "shell/platform/WebPageHandler.h"
#include "ui/window/ResultWindow.h"

// Shows the notice page that the login answer names.
class NoticePopup : public PopupWindow<>, public IWebViewCloseListener
{
public:
    static void Describe(Members<NoticePopup>& m);

    WindowResult<> Open(bool showSkipButton);
    void Close();
    void OnBackButton() override { Close(); }
    void WebViewClosed() override { Close(); }
    // The web view would cover the power-save screen.
    void OnPowerSaveMode(bool isOn);

private:
    void OnBeforeRemove() override;
    void OnSkipTodayButton();

    Ref<WebPageHandler> mWebHandler;
    Ref<UiRect> mTargetRect;
    Ref<Object> mDontShowButton;

    bool mIsPowersaveMode = false;
};
