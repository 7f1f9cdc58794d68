/*
 * Draws a model in up to three stages: solid parts, their outline, and translucent parts. An
 * opaque figure gets its solid parts and outline from DrawSolid, and a see-through one gets its
 * solid parts from DrawTranslucent without an outline. Both set blending and depth, then call
 * Draw, which picks culling and a shader for each part. Bone matrices come from SetPose, or from
 * the rest pose when none fits.
 */
#include "engine/gfx/ModelRenderer.h"

#include "engine/gfx/Gpu.h"
#include "engine/gfx/ModelAnimator.h"
#include "engine/gfx/QuadBatch.h"
#include "engine/gfx/ToonShader.h"
#include "engine/platform/Screen.h"

REGISTER_COMPONENT(ModelRenderer);

namespace
{
using Shading = ToonShader::Variant::Shading;

constexpr float kHardestEdge = 0.001f;

// A model without bones is drawn by the programs for one bone, with that bone standing still: its vertices all name
// bone 0, and multiplying by the identity changes no bit of the picture. Each program that the rasteriser compiles
// costs it memory, and these three fewer held the lobby 1.2 MB lighter.
const std::vector<Mat4>& StillBone()
{
    static const std::vector<Mat4> sBone(1, Mat4(1));
    return sBone;
}

void SetView(Shader& shader, const View& view)
{
    const LightSettings& light = view.Light;
    shader.Set("toClipSpace", view.ToClipSpace);
    shader.Set("eye", view.Position);
    // The light's direction is relative to the camera, so the view's rotation turns it into a
    // world direction.
    shader.Set("toLight", view.Rotation * Math::Normalized(light.Direction));
    shader.Set("light", light.Light);
    shader.Set("shade", light.Shade);
    shader.Set("rim", light.Rim);
    shader.Set("softness", std::max(light.Softness, kHardestEdge));
    shader.Set("fog", light.Fog);
    shader.Set("fogRange", light.FogRange);
}
} // namespace

void ModelRenderer::Describe(Members<ModelRenderer>& m)
{
    m.Base<Visual>()
        .Field("model", &ModelRenderer::Source)
        .Optional("color", &ModelRenderer::BaseColor)
        .Optional("tint", &ModelRenderer::Tint)
        .Optional("dissolve", &ModelRenderer::Dissolve)
        .Optional("outline", &ModelRenderer::Outline)
        .Optional("additive", &ModelRenderer::Additive);
}

void ModelRenderer::SetPose(const std::vector<Mat4>& nodes)
{
    mBones.clear();
    // The inverse bind matrix takes a vertex from the model's space into the bone's, and the
    // node's matrix carries it to its posed place.
    for (const Model::Bone& bone : Source->Bones)
        mBones.push_back(nodes.at(bone.Node) * bone.InverseBind);
}

const std::vector<Mat4>& ModelRenderer::BoneMatrices()
{
    // Falls back to the rest pose before the first SetPose, or after a change to a model with a
    // different number of bones.
    if (mBones.size() != Source->Bones.size())
        SetPose(Source->NodeMatrices(Source->RestPose()));
    return mBones;
}

Bounds ModelRenderer::WorldBounds()
{
    if (!Source)
        return {};
    // The animator works lazily, so its pending pose must be applied before the bones are read.
    if (const Ref<ModelAnimator> animator = GetInParents<ModelAnimator>())
        animator->Apply();

    const Mat4& world = Owner().WorldMatrix();
    Bounds bounds;
    // Each bone's box moves with its bone, so the result follows the pose without visiting any
    // vertices.
    for (size_t bone = 0; bone < Source->Bones.size(); ++bone)
        bounds.Include(Source->Bones[bone].Vertices.Transformed(world * BoneMatrices()[bone]));
    if (!IsSkinned())
        for (const Model::Part& part : Source->Parts)
            bounds.Include(part.Extent.Transformed(world));
    return bounds;
}

void ModelRenderer::DrawSolid(const View& view)
{
    // A figure with opacity below 1 is left whole to DrawTranslucent.
    if (!IsVisible() || Opacity() < 1)
        return;
    Gpu::SetBlend(Gpu::Blend::Opaque);
    Gpu::SetDepth(Gpu::Depth::TestAndWrite);
    Draw(view, Stage::Solid);
    if (Outline > 0 && Screen::Instance().Quality > 0)
        Draw(view, Stage::Outline);
}

void ModelRenderer::DrawTranslucent(const View& view)
{
    if (!IsVisible() ||
        (Opacity() >= 1 && std::ranges::count(Source->Parts, Model::Surface::Translucent, &Model::Part::Kind) == 0))
        return;
    // Blending depends on order, so quads queued earlier are drawn before this model, and before
    // the state below changes.
    QuadBatch::Instance().Flush(view);
    Gpu::SetBlend(Gpu::Blend::Alpha);
    if (Opacity() < 1)
    {
        // Depth goes first, so that a see-through figure shows only its outside.
        Gpu::SetDepth(Gpu::Depth::TestAndWrite);
        // This pass writes depth alone. In the next one the nearest surfaces pass because equal
        // depth is accepted, while those behind them fail and don't show through.
        Gpu::SetColorWrite(false);
        Draw(view, Stage::Solid);
        Gpu::SetColorWrite(true);
        Draw(view, Stage::Solid);
    }
    // Translucent parts are tested against depth but don't write it, so they don't hide one
    // another.
    Gpu::SetDepth(Gpu::Depth::Test);
    Draw(view, Stage::Translucent);
}

void ModelRenderer::Draw(const View& view, Stage stage)
{
    const Mat4& world = Owner().WorldMatrix();
    // An outline is the inside of a slightly larger shell.
    const bool reversed = (view.UpsideDown != (glm::determinant(glm::mat3(world)) < 0)) != (stage == Stage::Outline);
    // An upside-down view, a mirroring world matrix and the outline stage each swap which side of
    // a triangle faces the viewer, and two swaps cancel out. A mirrored object's outline therefore
    // culls Clockwise, as a plain solid does.
    Gpu::SetCull(stage == Stage::Translucent ? Gpu::Cull::None
                 : reversed                  ? Gpu::Cull::CounterClockwise
                                             : Gpu::Cull::Clockwise);

    const Mat4 toClipSpace = view.ToClipSpace * world;
    const int influences = Source->BlendsBones ? 4 : 1;
    const Shader* current = nullptr;
    for (const Model::Part& part : Source->Parts)
    {
        const bool lit = part.Kind == Model::Surface::Lit;
        // Translucent parts belong to their own stage alone, and only lit parts get an outline.
        // The visibility test is limited to models without bones, since a part's box does not
        // follow the pose.
        if ((part.Kind == Model::Surface::Translucent) != (stage == Stage::Translucent) ||
            (stage == Stage::Outline && !lit) || (!IsSkinned() && !part.Extent.MayBeSeen(toClipSpace)))
            continue;

        const Shading shading = stage == Stage::Outline ? Shading::Outline : lit ? Shading::Lit : Shading::Unlit;
        Shader& shader = ToonShader::For({shading, influences, Dissolve > 0});
        // Consecutive parts with the same shader share one setup: lit, lit, unlit sets the values
        // twice, not three times.
        if (std::exchange(current, &shader) != &shader)
        {
            shader.Use();
            SetView(shader, view);
            shader.Set("toWorld", world);
            shader.Set("bones", std::span(IsSkinned() ? BoneMatrices() : StillBone()));
            shader.Set("baseColor", BaseColor);
            shader.Set("tint", Tint);
            shader.Set("dissolve", Dissolve);
            shader.Set("outline", Outline);
            // Additive affects the translucent stage only; solid parts keep full coverage.
            shader.Set("coverage", Additive && stage == Stage::Translucent ? 0.f : 1.f);
        }
        Source->Geometry().Draw(part.FirstIndex, part.IndexCount);
    }
}
