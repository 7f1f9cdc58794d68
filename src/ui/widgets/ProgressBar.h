#pragma once

#include "engine/scene/Object.h"

class Image;
class UiRect;

// A gauge; every `Bar` has one.
class ProgressBar : public Component
{
public:
    static void Describe(Members<ProgressBar>& m);

    // From 0 to 1.
    void SetFillAmount(float amount);
    float MaskSizeX() const;

private:
    Ref<Image> mFillImage;
    Ref<UiRect> mMaskRect;
};
