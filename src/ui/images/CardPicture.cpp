/*
 * Records the picture a graphic should show and runs one load for it at a time. `Want` stores the
 * request, hides the graphic and calls `Resume`, which restarts the load. `OnEnable` calls
 * `Resume` too, and `mIsPending` tells it whether a request is still open.
 */
#include "ui/images/CardPicture.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "ui/images/ImageLoading.h"

void CardPicture::Load(const Ref<Graphic>& target, std::string bundleName, std::string assetName)
{
    if (target)
        target->Owner().GetOrAdd<CardPicture>()->Want(std::move(bundleName), std::move(assetName));
}

void CardPicture::LoadIcon(Image& target, std::string_view bundleName, std::string iconName)
{
    if (bundleName != kSystemBundle)
        return Load(&target, BundleNames::GetBundleName(bundleName), std::move(iconName));
    // An empty request stops a bundle load that would later replace the built-in icon. It also
    // leaves alpha at 0, so the colour must be set after it.
    if (const Ref<CardPicture> picture = target.Get<CardPicture>())
        picture->Want({}, {});
    target.SetSprite(StaticResourceManager::Instance()->GetSystemIcon(iconName));
    target.SetColor(Color::White());
}

void CardPicture::Want(std::string bundleName, std::string assetName)
{
    if (!assetName.empty() && assetName == mAssetName && bundleName == mBundleName)
        return;
    mBundleName = std::move(bundleName);
    mAssetName = std::move(assetName);
    mIsPending = !mAssetName.empty();
    Get<Graphic>()->SetAlpha(0);
    Resume();
}

void CardPicture::Resume()
{
    StopAllRoutines();
    if (mIsPending && Owner().IsActiveInScene())
        Start(CoLoad());
}

Routine CardPicture::CoLoad()
{
    using InterfaceExtensionMethods::LoadImageAsync;
    const Ref<Image> image = Get<Image>();
    const RoutineHandle load = image ? LoadImageAsync(this, image, mBundleName, mAssetName)
                                     : LoadImageAsync(this, Get<RawImage>(), mBundleName, mAssetName, Color::White());
    co_await load;
    // Cleared only when the load has ended, so a card enabled again before that starts over.
    mIsPending = false;
}
