#pragma once

#include "engine/scene/Object.h"

class Camera;

// Widens a camera's view on a tall screen, so that it shows as much from side to side as at the desired ratio.
class CameraFovModifier : public Component
{
public:
    static void Describe(Members<CameraFovModifier>& m);

    Vec2 DesiredRatio{16, 9};
    // Vertical, in degrees.
    float DefaultFov = 30;

    void SetProperFov();

private:
    void OnStart() override { SetProperFov(); }
    void OnUpdate() override;

    Ref<Camera> mTargetCamera;
    Vec2 mFittedSize{0};
};
