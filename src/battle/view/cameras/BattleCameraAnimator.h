#pragma once

#include "battle/model/CameraMode.h"
#include "engine/scene/Object.h"

class BattleGroup;
class Camera;
class CameraShaker2;

// Keeps the fight in frame by sliding its object, a child of the camera rig's root, without ever turning it.
class BattleCameraAnimator : public Component
{
public:
    using Mode = BattleCameraMode;

    static void Describe(Members<BattleCameraAnimator>& m);
    static Ref<BattleCameraAnimator> Instance() { return sInstance; }

    // Requests to zoom out are ignored.
    bool LockCameraZoom = false;
    float ZoomSpeed = 3.5f;

    void Setup(Shared<BattleGroup> battle);
    Mode CurrentMode() const { return mMode; }
    void SetMode(Mode mode, Ref<Object> followed = nullptr);
    void SetCameraFollowTarget(Ref<Object> followed) { mFollowTarget = std::move(followed); }
    // Requests are counted: each true needs its false.
    void ZoomOut(bool zoomOut);
    // An amount of 0 plays the default shake.
    void PlayShake(float amount = 0, float duration = 0);

private:
    void OnCreate() override;
    void OnUpdate() override;

    void Follow();
    void FrameFighters();
    Vec3 Overview() const;
    void MoveTowards(Vec3 target, float blend);

    static inline Ref<BattleCameraAnimator> sInstance;

    Mode mMode = Mode::Default;
    Shared<BattleGroup> mBattleGroup;
    Ref<Camera> mCamera;
    // The fighters' extent, x by z, at which the camera reaches its full distance.
    Vec2 mMaxSize{12, 6};
    Vec2 mPadding{0};
    // From the rig's root to the point looked at.
    Vec3 mCenterOffset{0};
    Vec3 mFollowOffset{0, -0.5f, 0};
    Vec3 mCameraPos{0};
    float mInitialDiatance = 0;
    int mZoomoutRequestCount = 0;
    Ref<Object> mFollowTarget;
    Ref<CameraShaker2> shakeCamera;
    float mZoomDiatance = 7;
    // Real time.
    float mFollowTime = 0;
    float mFollowEndTime = 0.1f;
    float fShakeAmount = 0.1f;
    float fShakeDurationTime = 0.1f;
    // The share of the full distance that is kept when the fighters stand close together.
    float mAnimCamDist = 0.5f;
    Vec3 mCustomCenterOffset{0, 0.6f, 0};
};
