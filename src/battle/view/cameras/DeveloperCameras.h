#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Object.h"

class Camera;
class SoulController;

// A free-flying camera for looking at effects: the wheel zooms, the middle button pans, and with the right button held
// the mouse looks around and W, A, S and D fly.
class EffectPreviewCamera : public Component
{
public:
    static void Describe(Members<EffectPreviewCamera>& m);

    static inline Event<> OnSpaceButton;

private:
    void OnStart() override { mTargetOrientation = Owner().LocalRotation(); }
    void OnUpdate() override;

    void LookAround();
    void Fly();

    Vec2 sensitivity{2, 2};
    Vec2 smoothing{3, 3};
    Vec2 clampInDegrees{360, 180};
    float flySpeed = 0.5f;
    // It takes the yaw in the camera's place.
    Ref<Object> characterBody;
    Ref<Camera> defaultCamera;

    Quat mTargetOrientation{1, 0, 0, 0};
    Vec2 mSmoothMouse{0};
    Vec2 mMouseAbsolute{0};
};

// A camera mount for recording videos of a battle.
class VideoCaptureHelper : public Component
{
public:
    enum class Mount
    {
        BattleCamera,
        Character
    };

    static void Describe(Members<VideoCaptureHelper>& m);

    Mount Type = Mount::BattleCamera;
    int SoulIndex = 0;

    void Setup(std::vector<Ref<SoulController>> souls);

private:
    void OnUpdate() override;

    static inline std::vector<Ref<SoulController>> sSouls;
};

ENUM_NAMES(VideoCaptureHelper::Mount, BattleCamera, Character)
