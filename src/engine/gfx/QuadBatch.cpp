/*
 * Collects quads as vertices and indices on the CPU and sends them to the GPU in one draw per run
 * of the same texture. Add flushes by itself when the texture changes, but the last run stays
 * pending until someone calls Flush. Vertices are in world space and take the matrix of the view
 * given to Flush, so a batch has to be flushed before the view changes.
 */
#include "engine/gfx/QuadBatch.h"

#include "engine/gfx/Gpu.h"
#include "engine/gfx/Visual.h"

namespace
{
using Kind = VertexAttribute::Kind;

constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
uniform mat4 toClipSpace;
out vec2 uv;
flat out vec4 color;
void main()
{
    uv = vertexUv;
    color = vertexColor;
    gl_Position = toClipSpace * vec4(position, 1);
})";

constexpr const char* kFragmentSource = R"(
in vec2 uv;
flat in vec4 color;
uniform sampler2D picture;
out vec4 result;
void main() { result = texture(picture, uv) * color; })";
} // namespace

QuadBatch::QuadBatch()
    : mShader("quads", kVertexSource, kFragmentSource),
      mGeometry(sizeof(Vertex), {{Kind::Float, 3, offsetof(Vertex, Position)},
                                 {Kind::Float, 2, offsetof(Vertex, Uv)},
                                 {Kind::Float, 4, offsetof(Vertex, Color)}})
{
}

QuadBatch& QuadBatch::Instance()
{
    static QuadBatch sInstance;
    return sInstance;
}

void QuadBatch::Add(const View& view, const Sprite* sprite, const Quad& quad)
{
    const Sprite& shown = sprite ? *sprite : Sprite::SoftDot();
    // Must come before the texture is replaced, as the waiting quads belong to the old one. On an
    // empty batch it does nothing.
    if (shown.Atlas != mTexture)
        Flush(view);
    mTexture = shown.Atlas;

    const Color& tint = quad.Tint;
    // Colour is multiplied by alpha up front, and an additive quad then gets alpha 0, so both
    // kinds share one batch and blend state. A red of 1 at alpha 0.5 becomes 0.5 either way.
    const Vec4 color(Vec3(tint.R, tint.G, tint.B) * tint.A, quad.Additive ? 0 : tint.A);
    // Indices go first because they count from the vertices already there: the second quad gets 4,
    // 5, 6, 4, 6, 7.
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3})
        mIndices.push_back(static_cast<uint32_t>(mVertices.size()) + corner);
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
        mVertices.push_back({quad.Center + quad.Right * corner.x + quad.Up * corner.y,
                             shown.Uv(quad.Area.Center() + quad.Area.Size() * corner / 2.f), color});
}

void QuadBatch::Flush(const View& view)
{
    if (mVertices.empty())
        return;
    Gpu::SetBlend(Gpu::Blend::Alpha);
    Gpu::SetDepth(Gpu::Depth::Test);
    Gpu::SetCull(Gpu::Cull::None);
    mShader.Use();
    mShader.Set("toClipSpace", view.ToClipSpace);
    // Letting go of the texture keeps the batch from holding an atlas alive between runs.
    std::exchange(mTexture, nullptr)->Bind();
    mGeometry.Upload(mVertices, mIndices);
    mGeometry.Draw();
    mVertices.clear();
    mIndices.clear();
}
