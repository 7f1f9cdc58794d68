/*
 * Fetches sprites and textures from bundles or over HTTP and puts them on images. The async
 * functions start a routine on the caller's component; it sets a starting colour, awaits the data,
 * checks that the image still exists, assigns the picture and hands over to `CoFadeIn`. The
 * `LoadImage` pair assigns directly and leaves the colour alone.
 */
#include "ui/images/ImageLoading.h"

#include "core/assets/BundleManager.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Http.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace
{
constexpr float kFadeSeconds = 0.25f;
constexpr Color kTransparent = Color::White().WithAlpha(0);

// Passes the asset on even when it is null, so the caller still replaces the old picture.
template <class T>
std::shared_ptr<T> Reported(std::shared_ptr<T> asset, std::string_view bundleName, std::string_view assetName)
{
    if (!asset)
        Log::Info(Format("Could not found {0} : {1}", bundleName, assetName));
    return asset;
}

Routine CoFadeIn(Ref<Graphic> graphic, Color color, bool atOnce)
{
    // The graphic is tested again after each frame because it can go away during the wait. With
    // frames of 0.1 s, alpha runs 0, 0.4, 0.8; the next value, 1.2, ends the loop, and the line
    // after it sets exactly 1.
    for (float alpha = 0; !atOnce && graphic && alpha < 1; alpha += Time::UnscaledDelta() / kFadeSeconds)
    {
        graphic->SetColor(color.WithAlpha(alpha));
        co_await NextFrame();
    }
    if (graphic)
        graphic->SetColor(color.WithAlpha(1));
}

// The names are taken by value because the routine outlives the call that starts it.
Routine CoLoadSprite(Ref<Image> image, std::string bundleName, std::string assetName, bool noAnim)
{
    // With `noAnim` the previous picture stays on show until the new one arrives.
    if (!noAnim)
        image->SetColor(kTransparent);
    const auto request = BundleManager::LoadFromAssetBundleAsync<Sprite>(bundleName, assetName);
    co_await request;
    if (!request || !image)
        co_return;
    image->SetSprite(Reported(request->Asset(), bundleName, assetName));
    co_await CoFadeIn(image, Color::White(), noAnim);
}

Routine CoLoadTexture(Ref<RawImage> image, std::string bundleName, std::string assetName,
                      std::optional<Color> finalColor)
{
    // `CoFadeIn` replaces alpha, so a final colour with alpha 0.5 still ends opaque. Without a
    // final colour the old texture stays visible in white during the load, and the fade then
    // begins from 0.
    const Color color = finalColor ? finalColor->WithAlpha(0) : Color::White();
    image->SetColor(color);
    const auto request = BundleManager::LoadFromAssetBundleAsync<Texture>(bundleName, assetName);
    co_await request;
    if (!request || !image)
        co_return;
    image->SetTexture(request->Asset());
    co_await CoFadeIn(image, color, false);
}

Routine CoLoadSpriteFromURL(Ref<Image> image, std::string url, bool noFade)
{
    // Happens with `noFade` too: that flag skips only the fade, not the blank wait for the
    // download.
    image->SetColor(kTransparent);
    const HttpRequest download = HttpRequest::Get(url);
    co_await download;
    // Comes before the test of the image, so a failed download is logged even if the image has
    // gone.
    std::shared_ptr<Sprite> sprite = InterfaceExtensionMethods::SpriteOf(download);
    if (!sprite || !image)
        co_return;
    image->SetSprite(std::move(sprite));
    co_await CoFadeIn(image, Color::White(), noFade);
}
} // namespace

void InterfaceExtensionMethods::LoadImage(Image& image, std::string_view bundleName, std::string_view assetName)
{
    image.SetSprite(Reported(BundleManager::LoadFromAssetBundle<Sprite>(bundleName, assetName), bundleName, assetName));
}

void InterfaceExtensionMethods::LoadImage(RawImage& image, std::string_view bundleName, std::string_view assetName)
{
    image.SetTexture(
        Reported(BundleManager::LoadFromAssetBundle<Texture>(bundleName, assetName), bundleName, assetName));
}

RoutineHandle InterfaceExtensionMethods::LoadImageAsync(Ref<Component> behaviour, Ref<Image> image,
                                                        std::string bundleName, std::string assetName, int clanIconNum,
                                                        bool noAnim)
{
    // Number 7 asks for `IconClanFlag_7` whatever name was passed; the bundle stays the caller's.
    if (clanIconNum != kNoClanIcon)
        assetName = Format("IconClanFlag_{0}", clanIconNum);
    // `CoLoadSprite` may use the image before its own test, so a null one has to be stopped here.
    // The caller then gets an empty handle.
    if (!behaviour || !image || !image->Owner().IsActiveInScene())
        return {};
    return behaviour->Start(CoLoadSprite(image, std::move(bundleName), std::move(assetName), noAnim));
}

// Both references must be set, as they are used without a test.
RoutineHandle InterfaceExtensionMethods::LoadImageAsync(Ref<Component> behaviour, Ref<RawImage> image,
                                                        std::string bundleName, std::string assetName,
                                                        std::optional<Color> finalColor)
{
    return behaviour->Start(CoLoadTexture(image, std::move(bundleName), std::move(assetName), finalColor));
}

RoutineHandle InterfaceExtensionMethods::LoadImageAsyncFromURL(Ref<Component> behaviour, Ref<Image> image,
                                                               std::string url, bool, bool noFade)
{
    return behaviour->Start(CoLoadSpriteFromURL(image, std::move(url), noFade));
}

std::shared_ptr<Sprite> InterfaceExtensionMethods::SpriteOf(const HttpRequest& download)
{
    // A failed request falls through with this message; a body that does not decode replaces it
    // with the exception's text. Both end at the one log call.
    std::string error = download.Error();
    try
    {
        if (download.IsSuccess())
            return Sprite::FromTexture(std::make_shared<Texture>(Bitmap::Decode(download.Body(), download.Url())));
    }
    catch (const std::exception& failure)
    {
        error = failure.what();
    }
    Log::Error(Format("CoLoadSpriteFromURL({0}) error: {1}", download.Url(), error));
    return nullptr;
}
