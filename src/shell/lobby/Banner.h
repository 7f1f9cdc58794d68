#pragma once

#include "engine/ui/PointerEvent.h"
#include "ui/lists/RecyclingList.h"

#include <map>

class Image;
class Label;
struct BannerItem;

struct Sprite;

// One banner of the strip; the strip keeps each picture once it has arrived.
class BannerListCell : public Recycling::CellOf<Shared<BannerItem>>
{
public:
    static void Describe(Members<BannerListCell>& m);

    void UpdateContent(const Shared<BannerItem>& item) override;

private:
    Routine CoDownload(std::string url);

    void Show(std::shared_ptr<Sprite> picture);

    Ref<Image> bannerImage;
    RoutineHandle mDownload;
    std::string mUrl;
};

// The strip's list, which rolls by itself and can be swiped.
class BannerScrollView : public Recycling::RecyclingList<Shared<BannerItem>>, public DragHandler
{
public:
    static void Describe(Members<BannerScrollView>& m);

    void Initialize();
    // Runs up to the number of banners itself, so the last one stays for two periods.
    int CurrentItemIndex() const { return mBannerIndex; }
    int TotalItemCount() const { return static_cast<int>(CellData().size()); }

    void OnBeginDrag(const PointerEvent& event) override { mIsDragging = true; }
    void OnEndDrag(const PointerEvent& event) override;
    void OnClickBanner(int dataIndex);

    // Null until a cell has downloaded the picture at `url`.
    std::shared_ptr<Sprite> Picture(const std::string& url) const;
    void KeepPicture(const std::string& url, std::shared_ptr<Sprite> picture);

    int BannerRollingSeconds = 10;

private:
    void OnUpdate() override;
    void ShowBanner(int index);

    int mBannerIndex = 0;
    float mNextRollingTime = 0;
    bool mIsDragging = false;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> mPictures;
};

// The lobby's strip of the server's advertising banners, with its counter.
class Banner : public Component
{
public:
    static void Describe(Members<Banner>& m);

    // An empty list hides the strip.
    void Initialize(std::vector<Shared<BannerItem>> banners);
    void OnBannerScrollChanged();

private:
    Ref<Object> Counter;
    Ref<Label> countText;
    Ref<BannerScrollView> scrollView;
    int BannelCnt = 0;
};
