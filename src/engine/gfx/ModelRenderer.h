#pragma once

#include "engine/gfx/Model.h"
#include "engine/gfx/Visual.h"

// Draws a model with toon shading.
class ModelRenderer : public Visual
{
public:
    static void Describe(Members<ModelRenderer>& m);

    bool IsSkinned() const { return Source && !Source->Bones.empty(); }
    // In the world, for the current pose.
    Bounds WorldBounds();
    // Takes the matrix of each of the model's nodes; a ModelAnimator calls it.
    void SetPose(const std::vector<Mat4>& nodes);

    std::shared_ptr<Model> Source;
    // Multiplies the model's colours.
    Color BaseColor;
    // Its colour is added to the model's and its alpha is the opacity, so opaque black changes nothing.
    Color Tint = Color::Black();
    // From 0, whole, to 1, gone.
    float Dissolve = 0;
    // The width of the dark outline in world units; 0 for none.
    float Outline = 0.022f;
    // Translucent surfaces add light instead of covering.
    bool Additive = false;

private:
    enum class Stage
    {
        Solid,
        Outline,
        Translucent
    };

    void DrawSolid(const View& view) override;
    void DrawTranslucent(const View& view) override;

    float Opacity() const { return Tint.A * BaseColor.A; }
    bool IsVisible() const { return Source && Opacity() > 0 && Dissolve < 1; }
    const std::vector<Mat4>& BoneMatrices();
    void Draw(const View& view, Stage stage);

    std::vector<Mat4> mBones;
};
