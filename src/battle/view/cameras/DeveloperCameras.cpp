/*
 * Moves two cameras that serve viewing and recording rather than play. The preview camera smooths
 * the pointer's movement first, then uses that one value both for panning and for looking around,
 * so the smoothing has to run before either. The capture helper copies the position of the battle
 * camera or of a chosen soul and leaves its own rotation alone.
 */
#include "battle/view/cameras/DeveloperCameras.h"

#include "battle/fighters/SoulController.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"

REGISTER_COMPONENT(EffectPreviewCamera);
REGISTER_COMPONENT(VideoCaptureHelper);

namespace
{
constexpr float kAxisPerPixel = 0.1f;
constexpr float kZoomPerNotch = 0.2f;
constexpr float kPanRate = -0.1f;
constexpr float kFullTurn = 360;
constexpr Vec3 kOverShoulder{0, 1, 1};
// The battle scene, its ground and the lasting objects.
constexpr size_t kScenesOfBattle = 3;

// Gives 1, -1 or 0; two opposite keys held together cancel out.
float Axis(Key positive, Key negative)
{
    return static_cast<float>(Input::Instance().IsKeyHeld(positive) - Input::Instance().IsKeyHeld(negative));
}
} // namespace

void EffectPreviewCamera::Describe(Members<EffectPreviewCamera>& m)
{
    m.Base<Component>().Optional(NAMED(sensitivity)).Optional(NAMED(smoothing)).Optional(NAMED(clampInDegrees));
    m.Optional(NAMED(flySpeed)).Optional(NAMED(characterBody)).Optional(NAMED(defaultCamera));
}

void EffectPreviewCamera::OnUpdate()
{
    const Input& input = Input::Instance();
    if (input.IsKeyPressed(Key::Space))
        OnSpaceButton();
    // Goes 1 / smoothing of the way to the target in each update. With the defaults, a 10 pixel
    // move sets a target of 10 * 0.1 * 2 * 3 = 6, and the first step from rest covers 2 of it.
    // Smoothing is a divisor, so it must not be zero.
    mSmoothMouse += (input.PointerDelta() * kAxisPerPixel * sensitivity * smoothing - mSmoothMouse) / smoothing;

    Vec3 move{0};
    if (Rect{Vec2(0), Screen::Instance().Size()}.Contains(input.PointerPosition()))
        move.z = input.Wheel().y * kZoomPerNotch;
    if (input.IsKeyHeld(Key::MouseMiddle))
        move += Vec3(mSmoothMouse * kPanRate, 0);
    // The move is in the camera's own axes, so zooming follows the line of sight.
    Owner().SetPosition(Owner().Position() + Owner().Rotation() * move);

    if (input.IsKeyHeld(Key::MouseRight))
    {
        LookAround();
        Fly();
    }
}

void EffectPreviewCamera::LookAround()
{
    mMouseAbsolute += mSmoothMouse;
    for (const int axis : {0, 1})
    {
        // A limit of 360 leaves the axis free. The default of 180 for the vertical axis keeps the
        // pitch within 90 degrees either way.
        if (const float limit = clampInDegrees[axis]; limit < kFullTurn)
            mMouseAbsolute[axis] = std::clamp(mMouseAbsolute[axis], -limit / 2, limit / 2);
    }
    const Quat pitched = mTargetOrientation * Math::FromEuler({-mMouseAbsolute.y, 0, 0});
    const Quat yaw = Math::FromEuler({0, mMouseAbsolute.x, 0});
    // Yaw goes on the left so that it turns about the parent's upright axis, whatever the pitch;
    // on the right it would tilt the horizon.
    Owner().SetLocalRotation(characterBody ? pitched : yaw * pitched);
    if (characterBody)
        characterBody->SetLocalRotation(yaw);
}

void EffectPreviewCamera::Fly()
{
    const Quat view = (defaultCamera ? defaultCamera->Owner() : Owner()).Rotation();
    Owner().SetPosition(Owner().Position() + view * Vec3(Axis(Key::D, Key::A), 0, Axis(Key::W, Key::S)) * flySpeed);
}

void VideoCaptureHelper::Describe(Members<VideoCaptureHelper>& m)
{
    m.Base<Component>().Optional(NAMED(Type)).Optional(NAMED(SoulIndex));
}

void VideoCaptureHelper::Setup(std::vector<Ref<SoulController>> souls)
{
    Owner().SetActive(true);
    // The list is static, so one call supplies the souls to all helpers.
    sSouls = std::move(souls);
}

void VideoCaptureHelper::OnUpdate()
{
    if (Scenes::All().size() < kScenesOfBattle)
        return;
    // Without a battle camera, or with an index out of range or a soul that is gone, the mount
    // stays where it was.
    if (Type == Mount::BattleCamera && BattleCameraAnimator::Instance())
        Owner().SetPosition(BattleCameraAnimator::Instance()->Owner().Position());
    else if (Type == Mount::Character && SoulIndex >= 0 && SoulIndex < std::ssize(sSouls) && sSouls[SoulIndex])
        Owner().SetPosition(sSouls[SoulIndex]->Position() + kOverShoulder);
}
