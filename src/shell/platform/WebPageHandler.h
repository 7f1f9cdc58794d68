#pragma once

#include "shell/platform/WebView.h"

// A screen that shows a page, and must know when that closes itself.
class IWebViewCloseListener
{
public:
    virtual ~IWebViewCloseListener() = default;
    virtual void WebViewClosed() = 0;
};

// Shows a web page over a rectangle of the screen, and carries out the page's commands: "close", "goto?Panel",
// "store?N", "package?Tab", "event?Tab", "replay?Key" and "link?Address". Outside the lobby, those that would open a
// screen only close the page.
class WebPageHandler : public Component
{
public:
    // An address without a scheme is one of the game server's.
    void OpenWebPage(const std::string& address, const WebViewMargins& margins, Ref<IWebViewCloseListener> listener,
                     bool isVisible = true);
    // Without telling the listener.
    void CloseWebpage();
    void CloseWithCallback();
    bool IsVisible() const;
    void SetVisible(bool visible);

    void OnPageMessage(const std::string& message);

private:
    void OnCommandClose();
    void OnCommandGoTo(const std::string& panelName);
    // The number names no store yet: it only closes the page.
    void OnCommandStore(const std::string& value);
    void OnCommandPackage(const std::string& value);
    void OnCommandEvent(const std::string& value);
    void OnCommandReplay(const std::string& key);
    // Opens the address after "link?", which may hold a "?" of its own; the page stays open.
    void OnCommandLink(const std::string& message);
    // Closes the page; false when there is no lobby to go on in.
    bool CloseForLobby();

    Ref<WebView> mWebView;
    Ref<IWebViewCloseListener> mCloseListener;
};
