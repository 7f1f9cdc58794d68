/*
 * Keeps one web view, made on first use, and acts on the messages that its page sends. A message
 * is split at question marks into a command and a value. Commands that lead to a screen first
 * close the page, which calls the listener, and then go on only when there is a lobby and the
 * value is usable. The listener belongs to one opening: the next replaces it, and closing forgets
 * it.
 */
#include "shell/platform/WebPageHandler.h"

#include "arena/ArenaOpeners.h"
#include "core/state/DataManager.h"
#include "engine/io/WebOpener.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "shell/ShellOpeners.h"
#include "social/SocialOpeners.h"
#include "store/StoreOpeners.h"
#include "ui/window/Navigation.h"

REGISTER_COMPONENT(WebPageHandler);

namespace
{
// The upper bound is the popup's to check.
std::optional<int> ParseTabIndex(const std::string& value)
{
    const std::optional<int> index = Strings::TryParse<int>(value);
    // An empty optional compares less than any number, so text that is no number fails here just
    // as "-1" does.
    return index >= 0 ? index : std::nullopt;
}

bool IsPlainPathSegment(std::string_view text)
{
    // The parameter is unsigned because std::isalnum is undefined for negative values, which a
    // plain char can hold.
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; };
    // "ab-1.x" passes; an empty text, "../x" and "a/b" do not.
    return !text.empty() && !text.starts_with('.') && std::ranges::all_of(text, isPlain);
}
} // namespace

void WebPageHandler::OpenWebPage(const std::string& address, const WebViewMargins& margins,
                                 Ref<IWebViewCloseListener> listener, bool isVisible)
{
    mCloseListener = std::move(listener);
    if (!mWebView)
    {
        mWebView = WebView::Create();
        // Subscribed only when a view is made; doing it at each opening would run a reused view's
        // commands more than once.
        mWebView->MessageReceived.Subscribe(this, &WebPageHandler::OnPageMessage);
    }
    const bool isAbsolute = address.starts_with("http://") || address.starts_with("https://");
    mWebView->SetMargins(margins);
    mWebView->SetVisible(isVisible);
    // The two parts are joined without a separator, so a relative address brings its own leading
    // slash if one is needed.
    mWebView->Load(isAbsolute ? address : NetworkManager::ServerInfo->GameServer + address);
}

void WebPageHandler::CloseWebpage()
{
    if (mWebView && mWebView->Owner().IsActive())
        std::exchange(mWebView, nullptr)->Owner().Destroy();
    mCloseListener = nullptr;
}

void WebPageHandler::CloseWithCallback()
{
    // Closing clears the field, so the listener is copied first. It is called last, so that a page
    // it opens in reply is not closed again.
    const Ref<IWebViewCloseListener> listener = mCloseListener;
    CloseWebpage();
    if (listener)
        listener->WebViewClosed();
}

bool WebPageHandler::IsVisible() const
{
    return mWebView && mWebView->Owner().IsActive() && mWebView->IsVisible();
}

void WebPageHandler::SetVisible(bool visible)
{
    if (mWebView)
        mWebView->SetVisible(visible);
}

void WebPageHandler::OnPageMessage(const std::string& message)
{
    if (message == "close")
        return OnCommandClose();
    // A message without a question mark, other than "close", is dropped, and so is an unknown
    // command. In "replay?a?b" only "a" counts as the value.
    const std::vector<std::string> parts = Strings::Split(message, '?');
    if (parts.size() < 2)
        return;

    const std::string& command = parts[0];
    const std::string& value = parts[1];
    if (command == "goto")
        OnCommandGoTo(value);
    else if (command == "store")
        OnCommandStore(value);
    else if (command == "package")
        OnCommandPackage(value);
    else if (command == "event")
        OnCommandEvent(value);
    else if (command == "replay")
        OnCommandReplay(value);
    else if (command == "link")
        OnCommandLink(message);
}

void WebPageHandler::OnCommandClose()
{
    CloseWithCallback();
}

void WebPageHandler::OnCommandStore(const std::string&)
{
    CloseWithCallback();
}

void WebPageHandler::OnCommandLink(const std::string& message)
{
    WebOpener::Open(message.substr(std::string_view("link?").size()));
}

bool WebPageHandler::CloseForLobby()
{
    CloseWithCallback();
    // The title has a hub too, and after a restart even the last login's state.
    return ShellOpeners::HasHub() && DataManager::UserData() && Scenes::Active().Name() != "TitleScene";
}

void WebPageHandler::OnCommandGoTo(const std::string& panelName)
{
    using Enumerations::MainPanelType;
    const EnumInfo::Entry* panel = EnumInfoOf<MainPanelType>().FindNameIgnoringCase(panelName);
    // CloseForLobby stands first so that the page closes even when the panel's name is unknown.
    if (CloseForLobby() && panel)
        Navigation::Goto(static_cast<MainPanelType>(panel->Value));
}

void WebPageHandler::OnCommandPackage(const std::string& value)
{
    // The general store opens the package store first, so the tab is one that it has built.
    const bool hub = ShellOpeners::HasHub();
    // The hub must have been there before the page closed as well as after, when CloseForLobby
    // asks again.
    if (const std::optional<int> tab = ParseTabIndex(value); CloseForLobby() && tab && hub)
        StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::PACKAGE, *tab);
}

void WebPageHandler::OnCommandEvent(const std::string& value)
{
    if (const std::optional<int> tab = ParseTabIndex(value); CloseForLobby() && tab)
        SocialOpeners::OpenEvent(*tab);
}

void WebPageHandler::OnCommandReplay(const std::string& key)
{
    if (CloseForLobby() && IsPlainPathSegment(key))
        ArenaOpeners::WatchReplay(key, Enumerations::MainPanelType::Notice);
}
