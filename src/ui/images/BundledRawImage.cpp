#include "ui/images/BundledRawImage.h"

#include "core/assets/BundleManager.h"
#include "engine/gfx/Texture.h"
#include "engine/runtime/DateTime.h"
#include "engine/ui/RawImage.h"

REGISTER_COMPONENT(BundledRawImage);
REGISTER_COMPONENT(MainBackgroundLoader);

namespace
{
constexpr float kFadeSeconds = 0.25f;
constexpr int kFirstDayHour = 6;
constexpr int kFirstNightHour = 18;

void Fill(Component& loader, Ref<RawImage> image, bool atOnce, const std::string& bundle, const std::string& asset)
{
    if (!image)
        return;
    if (atOnce)
        image->SetTexture(BundleManager::LoadFromAssetBundle<Texture>(bundle, asset));
    else
        loader.Start(BundledRawImage::CoLoadTexture(image, bundle, asset));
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

Routine BundledRawImage::CoLoadTexture(Ref<RawImage> image, std::string bundleName, std::string assetName,
                                       std::optional<Color> finalColor)
{
    const Color color = finalColor.value_or(Color::White());
    image->SetColor(color.WithAlpha(finalColor ? 0 : 1));

    const auto request = BundleManager::LoadFromAssetBundleAsync<Texture>(bundleName, assetName);
    co_await request;
    if (!image)
        co_return;
    image->SetTexture(request ? request->Asset() : nullptr);

    for (float alpha = 0; image && alpha < 1; alpha += Time::UnscaledDelta() / kFadeSeconds)
    {
        image->SetColor(color.WithAlpha(alpha));
        co_await NextFrame();
    }
    if (image)
        image->SetColor(color.WithAlpha(1));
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
    const bool isDay = hour >= kFirstDayHour && hour < kFirstNightHour;
    Fill(*this, mTargetRawImage, mLoadImmediate, BundleNames::Story, isDay ? mDayImage : mNightImage);
}
