#pragma once

#include "engine/scene/Object.h"

class RandomGenerator;

// Shakes its object for the camera events of attacks, fading out.
class CameraShaker : public Component
{
public:
    static Ref<CameraShaker> Instance() { return sInstance; }

    // The amount is along the camera's right, up and forward. It replaces a running shake.
    void Shake(Vec3 amount, float duration, Shared<RandomGenerator> draws);

private:
    void OnCreate() override;

    Routine CoShakeCamera(Vec3 amount, float duration, Shared<RandomGenerator> draws);

    static inline Ref<CameraShaker> sInstance;

    RoutineHandle mShakeRoutine;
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
