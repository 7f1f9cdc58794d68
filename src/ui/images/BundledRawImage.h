#pragma once

#include "ui/window/CanvasBehaviour.h"

class RawImage;

// Fills the raw image on its object from a bundle whenever it becomes visible.
class BundledRawImage : public CanvasBehaviour
{
public:
    static void Describe(Members<BundledRawImage>& m);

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
