#pragma once

#include "engine/scene/Object.h"

// The look of toon shading. The light is fixed relative to the camera, so a figure reads well from every side.
struct LightSettings
{
    // Towards the light, with x to the right, y up and z into the picture.
    Vec3 Direction{-0.36f, 0.46f, -0.8f};
    Color Light{1, 0.99f, 0.96f};
    Color Shade{0.8f, 0.71f, 0.8f};
    Color Rim{0.16f, 0.17f, 0.2f};
    // From near 0, a hard edge between light and shade, to 1.
    float Softness = 0.06f;
    // Lit surfaces turn into the fog's colour, by at most its alpha, between these two distances.
    Color Fog = Color::Clear();
    Vec2 FogRange{25, 50};
};

// Lights the world while it is the latest one enabled.
class Lighting : public Component, public LightSettings
{
public:
    static void Describe(Members<Lighting>& m);
    static LightSettings Current();

    // These two tint whichever light is current.
    static inline Color AmbientTint;
    static inline Color RimTint;

private:
    void OnEnable() override;
    void OnDisable() override;
};
