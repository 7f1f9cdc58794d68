/*
 * Loads a bundled texture into the RawImage beside the component whenever it is enabled. OnStart
 * looks up the image and then calls OnEnable itself, because an earlier OnEnable has no target and
 * Fill returns without loading. MainBackgroundLoader differs in choosing between two textures by
 * the hour.
 */
#include "ui/images/BundledRawImage.h"

#include "core/assets/BundleManager.h"
#include "engine/gfx/Texture.h"
#include "engine/runtime/DateTime.h"
#include "engine/ui/RawImage.h"
#include "ui/images/ImageLoading.h"

REGISTER_COMPONENT(BundledRawImage);
REGISTER_COMPONENT(MainBackgroundLoader);

namespace
{
constexpr int kFirstDayHour = 6;
constexpr int kFirstNightHour = 18;

void Fill(Component& loader, Ref<RawImage> image, bool atOnce, const std::string& bundle, const std::string& asset)
{
    if (!image)
        return;
    if (atOnce)
        image->SetTexture(BundleManager::LoadFromAssetBundle<Texture>(bundle, asset));
    else
        InterfaceExtensionMethods::LoadImageAsync(loader, image, bundle, asset);
}
} // namespace

void BundledRawImage::Describe(Members<BundledRawImage>& m)
{
    m.Base<CanvasBehaviour>().Field(NAMED(BundleName)).Field(NAMED(AssetName)).Optional(NAMED(mLoadImmediate));
}

void BundledRawImage::OnStart()
{
    mTargetRawImage = Get<RawImage>();
    OnEnable();
}

void BundledRawImage::OnEnable()
{
    Fill(*this, mTargetRawImage, mLoadImmediate, BundleName, AssetName);
}

void MainBackgroundLoader::Describe(Members<MainBackgroundLoader>& m)
{
    m.Base<Component>().Field(NAMED(mDayImage)).Field(NAMED(mNightImage)).Optional(NAMED(mLoadImmediate));
}

void MainBackgroundLoader::OnStart()
{
    mTargetRawImage = Get<RawImage>();
    OnEnable();
}

void MainBackgroundLoader::OnEnable()
{
    const int hour = DateTime::Now().Hour();
    // Hours 6 to 17 count as day, 18 to 5 as night. The hour is read on enabling, so a screen left
    // open past 18:00 keeps its day image until it is enabled again.
    const bool isDay = hour >= kFirstDayHour && hour < kFirstNightHour;
    Fill(*this, mTargetRawImage, mLoadImmediate, BundleNames::Story, isDay ? mDayImage : mNightImage);
}
