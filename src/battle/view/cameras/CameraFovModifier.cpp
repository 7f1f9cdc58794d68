/*
 * Sets a camera's vertical field of view from the screen's shape at start, and again when the
 * screen size differs from the one last fitted.
 */
#include "battle/view/cameras/CameraFovModifier.h"

#include "engine/gfx/Camera.h"
#include "engine/platform/Screen.h"

REGISTER_COMPONENT(CameraFovModifier);

void CameraFovModifier::Describe(Members<CameraFovModifier>& m)
{
    m.Base<Component>().Optional(NAMED(DesiredRatio)).Optional(NAMED(DefaultFov)).Optional(NAMED(mTargetCamera));
}

void CameraFovModifier::SetProperFov()
{
    if (!mTargetCamera)
        mTargetCamera = Get<Camera>();
    if (!mTargetCamera)
        return SetEnabled(false);

    mFittedSize = Screen::Instance().Size();
    // At 16:9, a 1600 by 1800 screen gives 1800 / 900 = 2, which turns 30 degrees into about 56.
    // Wider screens stay at 1. The tangent is scaled because the visible height grows with it, not
    // with the angle.
    const float oversize = std::max(1.f, mFittedSize.y / (DesiredRatio.y * mFittedSize.x / DesiredRatio.x));
    mTargetCamera->FieldOfView = glm::degrees(2 * std::atan(oversize * std::tan(glm::radians(DefaultFov) / 2)));
}

// A window can change its shape in the middle of a battle.
void CameraFovModifier::OnUpdate()
{
    if (mFittedSize != Screen::Instance().Size())
        SetProperFov();
}
