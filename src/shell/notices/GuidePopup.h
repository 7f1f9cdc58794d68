#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "shell/platform/WebPageHandler.h"
#include "ui/window/ResultWindow.h"

// A page of the online guide, in a web view over the popup.
class GuidePopup : public PopupWindow<>, public IWebViewCloseListener
{
public:
    static void Describe(Members<GuidePopup>& m);

    WindowResult<> Open(Enumerations::WebGuideLinkType type);
    WindowResult<> Open() { return Open(Enumerations::WebGuideLinkType::Soul); }
    void Close();
    void OnBackButton() override { Close(); }
    void WebViewClosed() override { Close(); }
    // The web view would cover the power-save screen.
    void OnPowerSaveMode(bool isOn);

    const std::string& LastUrl() const { return mLastUrl; }

    // The guide's page and place of a type.
    static std::pair<int, int> PageOf(Enumerations::WebGuideLinkType type);
    static std::string UrlOf(std::string_view base, Enumerations::WebGuideLinkType type);

private:
    void OnBeforeRemove() override;

    Ref<WebPageHandler> mWebHandler;
    Ref<UiRect> mTargetRect;

    std::string mLastUrl;
    bool mIsPowersaveMode = false;
};
