#pragma once

#include "engine/scene/Object.h"

// Scrolls the texture of the raw image on its object, in real time.
class RawImageUVAnimator : public Component
{
public:
    static void Describe(Members<RawImageUVAnimator>& m);

    // Texture widths and heights a second.
    Vec2 AnimatingAmount{0};

private:
    void OnEnable() override;
    void OnUpdate() override;

    Vec2 mInitalUV{0};
    double mAnimationStartTime = 0;
};

// Lets touches pass through the clear parts of the image on its object.
class AlphaRaycastImage : public Component
{
public:
    static void Describe(Members<AlphaRaycastImage>& m);

private:
    void OnCreate() override;

    float mAlphaThreshold = 0.5f;
};
