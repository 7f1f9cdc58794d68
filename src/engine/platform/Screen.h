#pragma once

#include "engine/runtime/Math.h"

enum class ScreenOrientation
{
    Landscape,
    LandscapeFlipped,
    Portrait,
    PortraitFlipped
};

// The surface that the game is shown on, and the settings that the window follows.
class Screen
{
public:
    static constexpr int kHighestQuality = 2;

    static Screen& Instance();

    // In pixels.
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Vec2 Size() const { return Vec2(mWidth, mHeight); }
    // Called by the window when it is resized, or by a driver when there is none.
    void SetSize(int width, int height);

    // The part that no notch or rounded corner covers, in pixels from the bottom left.
    Rect SafeArea() const;
    void SetSafeInsets(float left, float bottom, float right, float top) { mInsets = {left, bottom, right, top}; }

    ScreenOrientation Orientation = ScreenOrientation::Landscape;
    bool NeverSleep = false;
    // From 0 to kHighestQuality. Lower levels draw fewer particles, and the lowest no outlines.
    int Quality = kHighestQuality;
    // Frames a second; 0 or less leaves the pace to the display.
    int TargetFrameRate = 60;

private:
    int mWidth = 1280;
    int mHeight = 720;
    Vec4 mInsets{0};
};
