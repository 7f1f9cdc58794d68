/*
 * Fills a strip of banners, rolls it on a timer and opens what a clicked banner links to. Banner
 * hands the items to the scroll view, whose index also gives the counter its text. Cells look for
 * their picture in the scroll view first; they download a missing one and leave it there for later
 * cells.
 */
#include "shell/lobby/Banner.h"

#include "core/text/LocalizationBase.h"
#include "engine/io/Http.h"
#include "engine/io/WebOpener.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "net/NetworkManager.h"
#include "net/messages/UserMessages.h"
#include "social/SocialOpeners.h"
#include "store/StoreOpeners.h"
#include "ui/images/ImageLoading.h"
#include "ui/window/Navigation.h"

REGISTER_COMPONENT(BannerListCell);
REGISTER_COMPONENT(BannerScrollView);
REGISTER_COMPONENT(Banner);

namespace
{
// Of the strip's width.
constexpr float kSwipeShare = 0.3f;
} // namespace

void BannerListCell::Describe(Members<BannerListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(bannerImage));
}

void BannerListCell::UpdateContent(const Shared<BannerItem>& item)
{
    // Only the file name is kept, so "a/b.png" gives "b.png". Without a slash npos + 1 wraps to 0
    // and the whole Url is used.
    const std::string fileName = item->Url.substr(item->Url.find_last_of("/\\") + 1);
    std::string url =
        Format("{0}/{1}/{2}", NetworkManager::ServerInfo->CS_Path(), EnumName(LocalizationBase::Language()), fileName);
    // A cell refreshed with the same address keeps its picture, or the download that is still
    // running.
    if (url == mUrl)
        return;
    mUrl = std::move(url);
    // Stopped before the new picture is sought, or a late answer for the former banner could
    // replace it.
    mDownload.Stop();
    if (std::shared_ptr<Sprite> kept = GetInParents<BannerScrollView>()->Picture(mUrl))
        Show(std::move(kept));
    else
        mDownload = Start(CoDownload(mUrl));
}

Routine BannerListCell::CoDownload(std::string url)
{
    const HttpRequest download = HttpRequest::Get(url);
    co_await download;
    // On failure mUrl is cleared, so the next UpdateContent with this item tries again instead of
    // returning early.
    if (std::shared_ptr<Sprite> sprite = InterfaceExtensionMethods::SpriteOf(download))
    {
        GetInParents<BannerScrollView>()->KeepPicture(url, sprite);
        Show(std::move(sprite));
    }
    else
        mUrl.clear();
}

void BannerListCell::Show(std::shared_ptr<Sprite> picture)
{
    bannerImage->SetSprite(std::move(picture));
    bannerImage->SetColor(Color::White());
}

void BannerScrollView::Describe(Members<BannerScrollView>& m)
{
    m.Base<RecyclingListBase>().Optional(NAMED(BannerRollingSeconds)).Action(NAMED(OnClickBanner));
}

void BannerScrollView::Initialize()
{
    ShowBanner(0);
    UpdateCells();
    // A single banner can't be dragged sideways.
    Scroll().Horizontal = TotalItemCount() > 1;
}

void BannerScrollView::ShowBanner(int index)
{
    mBannerIndex = index;
    // Restarted on each move, so a banner reached by a swipe also gets a full period.
    mNextRollingTime = Time::UnscaledNow() + static_cast<float>(BannerRollingSeconds);
    SetFocus(index);
}

void BannerScrollView::OnUpdate()
{
    // The index may equal the count: three banners run 0, 1, 2, 3 and back to 0. A drag holds the
    // timer off.
    if (!mIsDragging && TotalItemCount() > 0 && Time::UnscaledNow() >= mNextRollingTime)
        ShowBanner(mBannerIndex < TotalItemCount() ? mBannerIndex + 1 : 0);
}

std::shared_ptr<Sprite> BannerScrollView::Picture(const std::string& url) const
{
    const auto kept = mPictures.find(url);
    return kept == mPictures.end() ? nullptr : kept->second;
}

void BannerScrollView::KeepPicture(const std::string& url, std::shared_ptr<Sprite> picture)
{
    mPictures.insert_or_assign(url, std::move(picture));
}

void BannerScrollView::OnEndDrag(const PointerEvent& event)
{
    mIsDragging = false;
    const Vec2 drag = event.PressPosition - event.Position;
    // On a strip 400 wide a drag of 150 is 0.375 and moves on, while 100 is 0.25 and does not. The
    // drag is press minus release, so pulling left is positive and leads to the next banner.
    const bool isSwipe = glm::length(drag) / GetRect().ScreenRect().Size().x >= kSwipeShare;
    const int step = !isSwipe ? 0 : drag.x > 0 ? 1 : -1;
    // Called even when the step is 0, to bring the current banner back into focus after a short
    // drag.
    ShowBanner(std::clamp(mBannerIndex + step, 0, TotalItemCount()));
}

void BannerScrollView::OnClickBanner(int dataIndex)
{
    const BannerItem& banner = *CellData().at(dataIndex);
    switch (banner.LinkType)
    {
    case BannerLinkType::URL: WebOpener::Open(banner.LinkUrl); break;
    case BannerLinkType::PACKAGE:
        StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::PACKAGE, banner.Index);
        break;
    case BannerLinkType::EVENT: SocialOpeners::OpenEvent(banner.Index); break;
    case BannerLinkType::PICKUP: Navigation::Goto(Enumerations::MainPanelType::EventSummonStore); break;
    default: break;
    }
}

void Banner::Describe(Members<Banner>& m)
{
    m.Field(NAMED(Counter)).Field(NAMED(countText)).Field(NAMED(scrollView)).Action(NAMED(OnBannerScrollChanged));
}

void Banner::Initialize(std::vector<Shared<BannerItem>> banners)
{
    // Counted before the list is moved away below; the counter text needs the number later.
    BannelCnt = static_cast<int>(banners.size());
    Counter->SetActive(BannelCnt > 0);
    scrollView->Owner().SetActive(BannelCnt > 0);
    if (BannelCnt == 0)
        return;
    scrollView->SetCellData(std::move(banners));
    // Needs the cell data set first, since it reads the item count to allow scrolling.
    scrollView->Initialize();
    OnBannerScrollChanged();
}

void Banner::OnBannerScrollChanged()
{
    // The cap covers the extra index at the end: with three banners, index 3 still reads "3 / 3".
    countText->SetText(Format("{0} / {1}", std::min(scrollView->CurrentItemIndex() + 1, BannelCnt), BannelCnt));
}
