/*
 * Slides the camera each update towards a target that the mode selects. OnCreate measures the
 * viewing distance and the looked-at point from the starting pose, and later targets step back
 * from such a point along the forward direction, which works only while the rotation stays fixed.
 * Nothing moves until Setup supplies a battle.
 */
#include "battle/view/cameras/BattleCameraAnimator.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/cameras/CameraShaker.h"
#include "engine/gfx/Bounds.h"
#include "engine/gfx/Camera.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(BattleCameraAnimator);

namespace
{
// Blend factors per second.
constexpr float kZoomOutSpeed = 10;
constexpr float kOverviewSpeed = 2;
} // namespace

void BattleCameraAnimator::Describe(Members<BattleCameraAnimator>& m)
{
    m.Base<Component>().Field(NAMED(mCamera)).Optional(NAMED(shakeCamera)).Optional(NAMED(LockCameraZoom));
    m.Optional(NAMED(mMaxSize)).Optional(NAMED(mPadding)).Optional(NAMED(mAnimCamDist));
    m.Optional(NAMED(mCustomCenterOffset)).Optional(NAMED(mFollowOffset)).Optional(NAMED(mZoomDiatance));
    m.Optional(NAMED(ZoomSpeed)).Optional(NAMED(mFollowEndTime));
    m.Optional(NAMED(fShakeAmount)).Optional(NAMED(fShakeDurationTime));
}

void BattleCameraAnimator::OnCreate()
{
    sInstance = this;
    const Vec3 fromRoot = Owner().Position() - Owner().Root().Position();
    // Follows the view line down to the root's height: 10 above it with a forward y of -0.5 gives
    // 20. The camera must look downwards, as a level one would divide by zero.
    mInitialDiatance = fromRoot.y / std::abs(Owner().Forward().y);
    mCenterOffset = fromRoot + Owner().Forward() * mInitialDiatance + mCustomCenterOffset;
    mCameraPos = Owner().Position();
}

void BattleCameraAnimator::Setup(Shared<BattleGroup> battle)
{
    const StageBound& bound = battle->Bound;
    // A round stage counts as a square of its diameter: radius 5 gives 10 by 10.
    mMaxSize = bound.BoundType == StageBound::Type::Rectangle ? bound.Size : Vec2(2 * bound.Radius);
    mBattleGroup = std::move(battle);
}

void BattleCameraAnimator::SetMode(Mode mode, Ref<Object> followed)
{
    // Asking again for the current mode changes nothing, so it neither restarts the follow time
    // nor replaces the target.
    if (mode == mMode)
        return;
    // A shake is a one-off; the current mode stays.
    if (mode == Mode::shake)
        return PlayShake();
    mMode = mode;
    if (mode == Mode::FollowTarget)
    {
        mFollowTarget = std::move(followed);
        mFollowTime = 0;
    }
}

void BattleCameraAnimator::ZoomOut(bool zoomOut)
{
    // The lock drops both kinds of request, so it must not change between a true and its false.
    if (!LockCameraZoom)
        mZoomoutRequestCount += zoomOut ? 1 : -1;
}

void BattleCameraAnimator::PlayShake(float amount, float duration)
{
    if (shakeCamera && amount == 0)
        shakeCamera->ShakeCamera(fShakeAmount, fShakeDurationTime);
    else if (shakeCamera)
        shakeCamera->ShakeCamera(amount, duration);
}

void BattleCameraAnimator::OnUpdate()
{
    if (!mBattleGroup)
        return;
    if (mMode == Mode::FollowTarget)
        Follow();
    else if (mMode == Mode::Stop)
        MoveTowards(mCameraPos, Time::SmoothDelta());
    else if (mMode != Mode::Animate)
        MoveTowards(Overview(), Time::SmoothDelta() * kOverviewSpeed);
    else if (mZoomoutRequestCount > 0)
        MoveTowards(Overview(), Time::UnscaledDelta() * kZoomOutSpeed);
    else
        FrameFighters();
}

void BattleCameraAnimator::Follow()
{
    // When time runs out, this frame still follows; the overview takes over from the next.
    if (!mFollowTarget || mFollowTime > mFollowEndTime)
        mMode = Mode::Default;
    if (!mFollowTarget)
        return;
    mFollowTime += Time::UnscaledDelta();
    const Vec3 lookedAt = mFollowTarget->Position() + mFollowOffset + mCenterOffset;
    MoveTowards(lookedAt - Owner().Forward() * mZoomDiatance, Time::UnscaledDelta() * ZoomSpeed);
}

void BattleCameraAnimator::FrameFighters()
{
    Bounds extent;
    for (const bool isPlayer : {false, true})
        for (const FighterRef& fighter : mBattleGroup->GetGroup(isPlayer).Controllers)
            extent.Include(fighter->Position());
    if (extent.IsEmpty())
        return;

    // With a half extent of 3 by 1, no padding and a maximum of 12 by 6, the shares are 0.5 and
    // 0.33. The larger one decides, which at an mAnimCamDist of 0.5 gives 0.75 of the full
    // distance.
    const Vec2 share = 2.f * (Vec2(extent.HalfSize().x, extent.HalfSize().z) + mPadding) / mMaxSize;
    const float distance = Math::Lerp(mInitialDiatance * mAnimCamDist, mInitialDiatance, std::max(share.x, share.y));
    // Kept in the member so that Stop mode can go on gliding to the last framed position.
    mCameraPos = mCenterOffset + Vec3(extent.Center().x, 0, extent.Center().z) - Owner().Forward() * distance;
    MoveTowards(mCameraPos, Time::SmoothDelta());
}

Vec3 BattleCameraAnimator::Overview() const
{
    return mCamera->Owner().Root().Position() + mCenterOffset - Owner().Forward() * mInitialDiatance;
}

void BattleCameraAnimator::MoveTowards(Vec3 target, float blend)
{
    Owner().SetPosition(Math::Lerp(Owner().Position(), target, blend));
}
