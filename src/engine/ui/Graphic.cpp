#include "engine/ui/Graphic.h"

#include "engine/runtime/Log.h"

void Graphic::Describe(Members<Graphic>& m)
{
    m.Base<UiComponent>().Optional("color", &Graphic::mColor).Optional("material", &Graphic::Material);
    m.Optional("touchable", &Graphic::Touchable);
    m.Optional("shine", &Graphic::ShinePosition).Optional("dissolve", &Graphic::Dissolve);
}

void Graphic::SetColor(Color color)
{
    if (color.WithAlpha(1) != OpaqueColor())
        InvalidateMesh();
    mColor = color;
}

void Graphic::InvalidateLayout()
{
    InvalidateMesh();
    Owner().MarkChanged();
}

void Graphic::OnDisable()
{
    mIsMeshValid = false;
    mMesh.Reset(mMesh.PixelsPerUnit());
}

const ScreenMesh& Graphic::MeshAt(const Placement& placement, float pixelsPerUnit)
{
    const bool mustRebuild =
        !mIsMeshValid || placement.Area != mScreenMesh.Where.Area || pixelsPerUnit != mMesh.PixelsPerUnit();
    if (mustRebuild)
    {
        mIsMeshValid = true;
        mMesh.Reset(pixelsPerUnit);
        Log::Guard("drawing", this, [&] { BuildMesh(mMesh, placement.Area); });
    }
    if (mustRebuild || placement != mScreenMesh.Where)
        mScreenMesh.Build(mMesh, placement);
    return mScreenMesh;
}
