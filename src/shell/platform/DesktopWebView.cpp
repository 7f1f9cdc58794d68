/*
 * Downloads a web page and rebuilds it as interface objects inside a scroll view. Load starts a
 * routine that fetches and parses the page and turns its blocks into copies of the models, while
 * pictures are filled in by routines of their own. A clicked link returns through Follow, which
 * either hands the game a message or loads another page. They share mAddress, the page against
 * which relative addresses are resolved, so it is set before anything is fetched.
 */
#include "shell/platform/DesktopWebView.h"

#include "core/log/Debug.h"
#include "engine/gfx/Bitmap.h"
#include "engine/io/Http.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

REGISTER_COMPONENT(DesktopWebView);

namespace
{
constexpr std::string_view kMessageScheme = "game:";
}

Ref<WebView> WebView::Create()
{
    return Template::Require("DesktopWebView")->Instantiate<DesktopWebView>();
}

void DesktopWebView::Describe(Members<DesktopWebView>& m)
{
    m.Field(NAMED(mFrame)).Field(NAMED(mScroll)).Field(NAMED(mBusy)).Field(NAMED(mError)).Field(NAMED(mBlockModels));
    m.Action(NAMED(OnRetry));
}

void DesktopWebView::SetMargins(const WebViewMargins& margins)
{
    const Vec2 screen = Screen::Instance().Size();
    // The margins become fractions of the screen. On a 1000 by 500 screen, 100 at the left and
    // right and 50 at the top and bottom give anchors from (0.1, 0.1) to (0.9, 0.9).
    mFrame->SetAnchors(Vec2(margins.Left, margins.Bottom) / screen, 1.f - Vec2(margins.Right, margins.Top) / screen);
    mFrame->SetOffsets(Vec2(0), Vec2(0));
}

bool DesktopWebView::IsVisible() const
{
    return Get<DrawLayer>()->IsEnabled();
}

void DesktopWebView::SetVisible(bool visible)
{
    Get<DrawLayer>()->SetEnabled(visible);
}

void DesktopWebView::Load(std::string address)
{
    mAddress = std::move(address);
    // Routines of the previous page must stop first, or a late one could add its blocks to the new
    // page or fill a picture that is destroyed below.
    StopAllRoutines();
    for (const Ref<Object>& block : mScroll->Content().Owner().Children())
        block->Destroy();
    Start(CoLoad());
}

Routine DesktopWebView::CoLoad()
{
    mError->SetActive(false);
    mBusy->SetActive(true);
    const HttpRequest page = HttpRequest::Get(mAddress);
    co_await page;
    mBusy->SetActive(false);
    mError->SetActive(!page.IsSuccess());
    if (!page.IsSuccess())
        co_return;
    for (const WebDocument::Block& block : WebDocument::Parse(page.Body()))
        AddBlock(block);
    mScroll->SetVerticalPosition(1);
}

void DesktopWebView::AddBlock(const WebDocument::Block& block)
{
    const Ref<Object> shown = Instantiate(*mBlockModels.at(block.What), mScroll->Content().Owner());
    if (block.What == WebDocument::Block::Picture)
    {
        // The copy stays inactive until its picture has been decoded, so the text around it need
        // not wait.
        Start(CoLoadPicture(shown, WebDocument::Resolve(mAddress, block.Address)));
        return;
    }
    shown->SetActive(true);
    shown->GetInChildren<Label>()->SetText(block.Text);
    if (block.What == WebDocument::Block::Link)
        shown->GetInChildren<Button>()->Clicked.Subscribe(this, [this, address = block.Address] { Follow(address); });
}

Routine DesktopWebView::CoLoadPicture(Ref<Object> picture, std::string address)
{
    const HttpRequest download = HttpRequest::Get(address);
    co_await download;
    try
    {
        const auto sprite = Sprite::FromTexture(std::make_shared<Texture>(Bitmap::Decode(download.Body(), address)));
        picture->Get<Image>()->SetSprite(sprite);
        // Wide pictures shrink to the viewport and small ones keep their size: 600 by 400 in a
        // viewport 300 wide gives a scale of 0.5 and a height of 200.
        const float scale = std::min(1.f, mScroll->Viewport().Width() / sprite->Size().x);
        picture->Get<UiRect>()->SetHeight(sprite->Size().y * scale);
        picture->SetActive(true);
    }
    catch (const std::runtime_error& error)
    {
        Debug::LogWarning(error.what());
    }
}

void DesktopWebView::Follow(std::string address)
{
    // The scheme is cut off before the game sees the message: "game:goto?Soul" arrives as
    // "goto?Soul".
    if (address.starts_with(kMessageScheme))
        MessageReceived(address.substr(kMessageScheme.size()));
    else
        Load(WebDocument::Resolve(mAddress, address));
}
