/*
 * Two independent components that adjust the image beside them: one shifts its UV rectangle on
 * each update by the time since it was enabled, the other hands over a threshold once, at
 * creation.
 */
#include "ui/images/ImageBehaviours.h"

#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

REGISTER_COMPONENT(RawImageUVAnimator);
REGISTER_COMPONENT(AlphaRaycastImage);

void RawImageUVAnimator::Describe(Members<RawImageUVAnimator>& m)
{
    m.Field(NAMED(AnimatingAmount));
}

void RawImageUVAnimator::OnEnable()
{
    mInitalUV = Get<RawImage>()->UvRect().Min;
    mAnimationStartTime = Time::PreciseUnscaledNow();
}

void RawImageUVAnimator::OnUpdate()
{
    const Ref<RawImage> image = Get<RawImage>();
    const Vec2 moved =
        mInitalUV + AnimatingAmount * static_cast<float>(Time::PreciseUnscaledNow() - mAnimationStartTime);
    // `trunc` keeps the sign, so 2.25 becomes 0.25 and -2.25 becomes -0.25; the coordinates stay
    // small however long this runs.
    const Vec2 position = moved - glm::trunc(moved);
    image->SetUvRect({position, position + image->UvRect().Size()});
}

void AlphaRaycastImage::Describe(Members<AlphaRaycastImage>& m)
{
    m.Optional(NAMED(mAlphaThreshold));
}

void AlphaRaycastImage::OnCreate()
{
    Get<Image>()->AlphaThreshold = mAlphaThreshold;
}
