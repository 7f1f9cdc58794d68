/*
 * Loads a texture from a bundle into the RawImage on the same object, at once or with a fade, each
 * time the component is enabled. The base class handles timing and loading, and a subclass picks
 * the bundle and asset in LoadCurrent, which ends in Load.
 */
#include "core/assets/BundledRawImage.h"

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
} // namespace

void BundledImageLoader::Describe(Members<BundledImageLoader>& m)
{
    m.Base<Component>().Optional(NAMED(mLoadImmediate));
}

void BundledImageLoader::OnStart()
{
    mTargetRawImage = Get<RawImage>();
    OnEnable();
}

void BundledImageLoader::OnEnable()
{
    // An enable that comes before OnStart finds no target and does nothing, so OnStart repeats the
    // call once the target is known.
    if (mTargetRawImage)
        LoadCurrent();
}

void BundledImageLoader::Load(const std::string& bundleName, const std::string& assetName)
{
    if (mLoadImmediate)
        mTargetRawImage->SetTexture(BundleManager::LoadFromAssetBundle<Texture>(bundleName, assetName));
    else
        Start(CoLoadTexture(mTargetRawImage, bundleName, assetName));
}

// The names are taken by value because the routine outlives the call that started it.
Routine BundledImageLoader::CoLoadTexture(Ref<RawImage> image, std::string bundleName, std::string assetName,
                                          std::optional<Color> finalColor)
{
    const Color color = finalColor.value_or(Color::White());
    // With a final colour the image stays hidden while loading; otherwise it remains visible in
    // white until the fade starts.
    image->SetColor(color.WithAlpha(finalColor ? 0 : 1));

    const auto request = BundleManager::LoadFromAssetBundleAsync<Texture>(bundleName, assetName);
    co_await request;
    // The image can be destroyed during any wait, so it is tested again after each one.
    if (!image)
        co_return;
    image->SetTexture(request ? request->Asset() : nullptr);

    for (float alpha = 0; image && alpha < 1; alpha += Time::UnscaledDelta() / kFadeSeconds)
    {
        image->SetColor(color.WithAlpha(alpha));
        co_await NextFrame();
    }
    // The loop ends before it sets full alpha: steps of 0.1 seconds give 0, 0.4 and 0.8, then 1.2
    // leaves it.
    if (image)
        image->SetColor(color.WithAlpha(1));
}

void BundledRawImage::Describe(Members<BundledRawImage>& m)
{
    m.Base<BundledImageLoader>().Field(NAMED(BundleName)).Field(NAMED(AssetName));
}

void MainBackgroundLoader::Describe(Members<MainBackgroundLoader>& m)
{
    m.Base<BundledImageLoader>().Field(NAMED(mDayImage)).Field(NAMED(mNightImage));
}

void MainBackgroundLoader::LoadCurrent()
{
    const int hour = DateTime::Now().Hour();
    // Hours 6 to 17 count as day, and 18 to 5 as night.
    Load(BundleNames::Story, hour >= kFirstDayHour && hour < kFirstNightHour ? mDayImage : mNightImage);
}
