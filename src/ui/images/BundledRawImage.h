#pragma once

#include "ui/window/CanvasBehaviour.h"

class RawImage;

// Fills the raw image on its object from a bundle whenever it becomes visible.
class BundledRawImage : public CanvasBehaviour
{
public:
    static void Describe(Members<BundledRawImage>& m);

    // Loads the texture over a frame and fades it in, to white or to `finalColor`.
    static Routine CoLoadTexture(Ref<RawImage> image, std::string bundleName, std::string assetName,
                                 std::optional<Color> finalColor = {});

    std::string BundleName;
    std::string AssetName;

private:
    void OnStart() override;
    void OnEnable() override;

    bool mLoadImmediate = false;
    Ref<RawImage> mTargetRawImage;
};

// The same with one backdrop by day and another by night, by the device's clock.
class MainBackgroundLoader : public Component
{
public:
    static void Describe(Members<MainBackgroundLoader>& m);

private:
    void OnStart() override;
    void OnEnable() override;

    std::string mDayImage;
    std::string mNightImage;
    bool mLoadImmediate = false;
    Ref<RawImage> mTargetRawImage;
};
