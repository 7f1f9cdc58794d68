#include "engine/ui/RawImage.h"

#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"

REGISTER_COMPONENT(RawImage);
REGISTER_COMPONENT(ScreenCapture);

void RawImage::Describe(Members<RawImage>& m)
{
    m.Base<Graphic>().Optional("texture", &RawImage::mTexture).Optional("uv", &RawImage::mUv);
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
    if (mUv.Intersection({Vec2(0), Vec2(1)}) != mUv)
        mTexture->SetOptions({.Repeat = true});
    mesh.Use(mTexture);
    mesh.AddQuad(area, {{mUv.Min.x, 1 - mUv.Min.y}, {mUv.Max.x, 1 - mUv.Max.y}}, OpaqueColor());
}

void ScreenCapture::Capture()
{
    SetTexture(Renderer::Instance().CaptureScreen());
}
