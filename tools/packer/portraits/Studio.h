#pragma once

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Lighting.h"
#include "engine/gfx/ModelAnimator.h"
#include "engine/gfx/ModelRenderer.h"

// Photographs one figure with the game's own renderer. It must be used on the main thread.
class Studio
{
public:
    struct Shot
    {
        glm::ivec2 Size;
        std::string Clip;
        float Time = 0;
        // Degrees by which the figure turns away from the camera.
        float Turn = 0;
        // A close-up's height, and how far its middle lies above the head's, in head radii.
        // Without a height the whole figure is shown.
        std::optional<float> Height;
        float Raise = 0;
        // Soft candlelight and thin lines in place of the game's toon look.
        bool Painted = false;
    };

    // `held` may be null.
    Studio(std::shared_ptr<Model> figure, std::shared_ptr<Model> held);
    ~Studio();

    Bitmap Take(const Shot& shot);

private:
    Ref<Object> AddSocket(const std::string& bone);
    void Aim(Vec3 center, float height);
    void FrameWhole(Vec2 size);
    Bitmap Expose(glm::ivec2 size);

    Ref<Object> mSet = Object::Create("Studio");
    Ref<Object> mFigure = Object::Create("Figure", mSet);
    Ref<Camera> mCamera = Object::Create("Camera", mSet)->Add<Camera>();
    Ref<Lighting> mLighting = mSet->Add<Lighting>();
    Ref<ModelAnimator> mAnimator = mFigure->Add<ModelAnimator>();
    Ref<Object> mSkull = AddSocket("Skull");
    Ref<Object> mCrown = AddSocket("Crown");
    Ref<Object> mHand = AddSocket("PropR");
};
