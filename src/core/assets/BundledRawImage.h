#pragma once

#include "engine/scene/Object.h"

class RawImage;

// Fills the raw image on its object from a bundle whenever it becomes visible.
class BundledImageLoader : public Component
{
public:
    static void Describe(Members<BundledImageLoader>& m);

    // Loads the texture over a frame and fades it in, to white or to `finalColor`.
    static Routine CoLoadTexture(Ref<RawImage> image, std::string bundleName, std::string assetName,
                                 std::optional<Color> finalColor = {});

protected:
    virtual void LoadCurrent() = 0;
    void Load(const std::string& bundleName, const std::string& assetName);

private:
    void OnStart() override;
    void OnEnable() override;

    bool mLoadImmediate = false;
    Ref<RawImage> mTargetRawImage;
};

// Shows the texture that it names.
class BundledRawImage : public BundledImageLoader
{
public:
    static void Describe(Members<BundledRawImage>& m);

    std::string BundleName;
    std::string AssetName;

private:
    void LoadCurrent() override { Load(BundleName, AssetName); }
};

// Shows one backdrop by day and another by night, by the device's clock.
class MainBackgroundLoader : public BundledImageLoader
{
public:
    static void Describe(Members<MainBackgroundLoader>& m);

private:
    void LoadCurrent() override;

    std::string mDayImage;
    std::string mNightImage;
};
