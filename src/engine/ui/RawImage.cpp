/*
 * Draws a texture as a single quad. The setters only store their value and mark the mesh as stale;
 * BuildMesh later works out which part of the texture goes where.
 */
#include "engine/ui/RawImage.h"

#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"

REGISTER_COMPONENT(RawImage);
REGISTER_COMPONENT(ScreenCapture);

void RawImage::Describe(Members<RawImage>& m)
{
    m.Base<Graphic>()
        .Optional("texture", &RawImage::mTexture)
        .Optional("uv", &RawImage::mUv)
        .Optional("fit", &RawImage::mFit);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture)
{
    mTexture = std::move(texture);
    InvalidateMesh();
}

void RawImage::SetUvRect(const Rect& uv)
{
    mUv = uv;
    InvalidateMesh();
}

void RawImage::BuildMesh(UiMesh& mesh, const Rect& area)
{
    if (!mTexture)
        return;
    // Only a uv that reaches outside 0 to 1 differs from its intersection with that square. The
    // option is set on the texture itself, which others may share.
    if (mUv.Intersection({Vec2(0), Vec2(1)}) != mUv)
        mTexture->SetOptions({.Repeat = true});
    Rect shown = area;
    Rect uv = mUv;
    const Vec2 picture = mTexture->Size() * mUv.Size();
    if (mFit != ImageFit::Stretch && picture.x > 0 && picture.y > 0 && !area.IsEmpty())
    {
        // Contain leaves bands beside the picture; cover shows the middle of it that the rectangle's shape holds.
        const Vec2 ratio = area.Size() / picture;
        // For a 100 by 100 picture in a 200 by 100 area, contain takes scale 1 and draws 100 by
        // 100 in the middle. Cover takes scale 2 and keeps the middle half of the uv height, 0.25
        // to 0.75.
        const float scale = mFit == ImageFit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
        const Vec2 half = picture * scale / 2.f;
        if (mFit == ImageFit::Contain)
            shown = {area.Center() - half, area.Center() + half};
        else
        {
            const Vec2 kept = area.Size() / (picture * scale) * mUv.Size();
            uv = {mUv.Center() - kept / 2.f, mUv.Center() + kept / 2.f};
        }
    }
    mesh.Use(mTexture);
    mesh.AddQuad(shown, {{uv.Min.x, 1 - uv.Min.y}, {uv.Max.x, 1 - uv.Max.y}}, OpaqueColor());
}

void ScreenCapture::Capture()
{
    SetTexture(Renderer::Instance().CaptureScreen());
}
