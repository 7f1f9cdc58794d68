#pragma once

#include "engine/runtime/Random.h"
#include "engine/scene/Object.h"

// Shakes its object for the camera events of attacks, fading out.
class CameraShaker : public Component
{
public:
    static Ref<CameraShaker> Instance() { return sInstance; }

    // The amount is along the camera's right, up and forward. It replaces a running shake.
    void Shake(Vec3 amount, float duration);

private:
    void OnCreate() override;

    Routine CoShakeCamera(Vec3 amount, float duration);

    static inline Ref<CameraShaker> sInstance;

    RoutineHandle mShakeRoutine;
    // The shake's signs come from a generator of the view's own, so that a battle draws the same chances whether a
    // shake runs, for however many frames, or not.
    static constexpr uint64_t kSeed = 1;
    RandomGenerator mDraws{kSeed};
};

// Jitters its object evenly, for the shakes that the camera animator is asked for.
class CameraShaker2 : public Component
{
public:
    void ShakeCamera(float amount, float duration);

private:
    void OnFixedStep() override;

    float shakeAmount = 0.1f;
    bool CameraShaking = false;
    float mGoalTime = 0;
};
