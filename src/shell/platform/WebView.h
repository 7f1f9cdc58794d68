#pragma once

#include "engine/scene/Object.h"

class UiRect;

// Distances from the edges of the screen, in pixels.
struct WebViewMargins
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // Those that leave exactly that rectangle free.
    static WebViewMargins Around(UiRect& area);
};

// An opaque view of a web page, laid over the game. A port has its own subclass, and defines `Create` beside it.
class WebView : public Component
{
public:
    // On an object of its own; destroy that to close the view.
    static Ref<WebView> Create();

    virtual void SetMargins(const WebViewMargins& margins) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Load(std::string address) = 0;

    // A text that the page sends to the game.
    Event<std::string> MessageReceived;
};
