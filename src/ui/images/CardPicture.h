#pragma once

#include "engine/scene/Object.h"

class Graphic;
class Image;

// Keeps the picture of a reused card in step with its subject: a late load never lands on a newer subject, the same
// picture does not fade in twice, and one that is asked for while the card is hidden arrives when it shows.
class CardPicture : public Component
{
public:
    static constexpr std::string_view kSystemBundle = "system";

    // For an `Image` or a `RawImage`; a missing one is skipped.
    static void Load(const Ref<Graphic>& target, std::string bundleName, std::string assetName);
    // The icon that a table row names. One from `kSystemBundle` is built in, and shows at once.
    static void LoadIcon(Image& target, std::string_view bundleName, std::string iconName);

private:
    void OnEnable() override { Resume(); }
    void Want(std::string bundleName, std::string assetName);
    void Resume();
    Routine CoLoad();

    std::string mBundleName;
    std::string mAssetName;
    bool mIsPending = false;
};
