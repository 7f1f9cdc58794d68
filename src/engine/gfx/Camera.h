#pragma once

#include "engine/gfx/Ray.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

// Draws the objects on some layers, looking along its object's +Z, to the screen or into a texture.
class Camera : public Component
{
public:
    static void Describe(Members<Camera>& m);
    // The first enabled camera that draws to the screen, if there is one.
    static Ref<Camera> Main();

    // Screen points are pixels from the bottom left; z is the distance in front of the camera.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    Ray ScreenRay(Vec2 point) const;

    // Draws at once, enabled or not. Does nothing while there is no graphics context.
    void Render();

    // Vertical, in degrees.
    float FieldOfView = 30;
    float Near = 0.3f;
    float Far = 200;
    // Cameras draw from the lowest depth to the highest, those with a target first.
    int Depth = 0;
    uint32_t CullingMask = Layers::kAll;
    // Without it the camera draws over what is there already.
    bool Clears = true;
    Color Background = Color::Clear();
    std::shared_ptr<RenderTarget> Target;

private:
    void OnEnable() override;
    void OnDisable() override;

    void SetLayers(const std::string& names);
    void SetHiddenLayers(const std::string& names);
    Vec2 PixelSize() const;
    // Half the width and height of the view, one unit in front of the camera.
    Vec2 HalfExtent() const;
};
