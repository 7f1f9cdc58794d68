#pragma once

#include "shell/platform/WebDocument.h"
#include "shell/platform/WebView.h"

class ScrollView;

// Draws a page's headings, text, pictures and links. It runs no scripts: a page sends the game a message through a
// link such as <a href="game:goto?Soul">.
class DesktopWebView : public WebView
{
public:
    static void Describe(Members<DesktopWebView>& m);

    void SetMargins(const WebViewMargins& margins) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void Load(std::string address) override;

private:
    Routine CoLoad();
    Routine CoLoadPicture(Ref<Object> picture, std::string address);
    void AddBlock(const WebDocument::Block& block);
    void Follow(std::string address);
    void OnRetry() { Load(mAddress); }

    Ref<UiRect> mFrame;
    Ref<ScrollView> mScroll;
    Ref<Object> mBusy;
    Ref<Object> mError;
    // Inactive, and in the order of the kinds of block.
    std::vector<Ref<Object>> mBlockModels;

    std::string mAddress;
};
