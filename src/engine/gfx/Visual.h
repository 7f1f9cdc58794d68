#pragma once

#include "engine/gfx/Lighting.h"

// What a camera sees, and how.
struct View
{
    Vec3 Position;
    Quat Rotation;
    // Drawing into a texture, which reverses the winding of triangles.
    bool UpsideDown = false;
    LightSettings Light;
    Mat4 ToClipSpace{1};
};

// Anything that cameras draw. Disabling it hides it.
class Visual : public Component
{
public:
    static void Describe(Members<Visual>& m);
    // Draws what is solid, then the rest by order and from back to front.
    static void DrawAll(const View& view, uint32_t layerMask);

    // Among translucent things, lower orders are drawn first.
    int Order = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void DrawSolid(const View& view) {}
    virtual void DrawTranslucent(const View& view) = 0;
};
