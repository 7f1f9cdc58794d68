/*
 * Shakes an object by writing its local position, which is taken to rest at zero. CameraShaker
 * runs one routine at a time, and its offset shrinks linearly with the time left. CameraShaker2
 * counts down in fixed steps and keeps the same strength until it ends.
 */
#include "battle/view/cameras/CameraShaker.h"

#include "battle/fighters/ActorEvents.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(CameraShaker);
REGISTER_COMPONENT(CameraShaker2);

namespace
{
float RandomSign(RandomGenerator& draws)
{
    return draws.Value() > 0.5f ? 1 : -1;
}

Vec3 RandomPointInUnitSphere()
{
    // An even height and angle spread the points evenly over the sphere's surface. The cube root
    // then spreads them evenly through its volume; a plain draw would crowd them at the centre.
    const float height = Random::Range(-1.f, 1.f);
    const float angle = Random::Range(0.f, 2 * glm::pi<float>());
    const float ring = std::sqrt(1 - height * height);
    return Vec3(ring * std::cos(angle), height, ring * std::sin(angle)) * std::cbrt(Random::Value());
}
} // namespace

void CameraShaker::OnCreate()
{
    sInstance = this;
    ActorEvents::CameraShakeRequested.Subscribe(this, &CameraShaker::Shake);
}

void CameraShaker::Shake(Vec3 amount, float duration)
{
    if (!IsEnabled())
        return;
    mShakeRoutine.Stop();
    mShakeRoutine = Start(CoShakeCamera(amount, duration));
}

Routine CameraShaker::CoShakeCamera(Vec3 amount, float duration)
{
    // Shake has already stopped the previous routine, so a zero amount serves to end a running
    // shake.
    if (amount == Vec3(0))
        co_return;
    const ScopeGuard rest([this] { Owner().SetLocalPosition(Vec3(0)); });
    for (float left = duration; left > 0; left -= Time::Delta())
    {
        const Vec3 signs{RandomSign(mDraws), RandomSign(mDraws), RandomSign(mDraws)};
        // With 0.5 of 2 seconds left, an amount of 4 gives an offset of 1 to either side. The
        // rotation turns it from the camera's axes into those of the parent.
        const Vec3 offset = Owner().LocalRotation() * (amount * signs * (left / duration));
        Owner().SetLocalPosition(Time::Scale() == 0 ? Vec3(0) : offset);
        co_await NextFrame();
    }
}

void CameraShaker2::ShakeCamera(float amount, float duration)
{
    mGoalTime = duration;
    shakeAmount = amount;
    CameraShaking = true;
}

void CameraShaker2::OnFixedStep()
{
    if (!CameraShaking)
        return;
    // The step that finds no time left clears the flag and writes zero, so the object returns to
    // rest once and is then left alone.
    CameraShaking = mGoalTime > 0;
    Owner().SetLocalPosition(CameraShaking ? RandomPointInUnitSphere() * shakeAmount : Vec3(0));
    mGoalTime = std::max(0.f, mGoalTime - Time::kFixedStep);
}
