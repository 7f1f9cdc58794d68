#include "engine/ui/Image.h"

#include "engine/ui/Shapes.h"

#include <numbers>

REGISTER_COMPONENT(Image);

namespace
{
Rect FilledPart(Rect area, FillMode mode, float amount)
{
    const Vec2 missing = area.Size() * (1 - amount);
    area.Max -= missing * Vec2(mode == FillMode::Left, mode == FillMode::Bottom);
    area.Min += missing * Vec2(mode == FillMode::Right, mode == FillMode::Top);
    return area;
}

// Keeps the sector that begins at the top of the area.
void KeepSector(UiMesh& mesh, const Rect& area, bool clockwise, float amount)
{
    const float side = clockwise ? 1 : -1;
    const float angle = amount * 2 * std::numbers::pi_v<float>;
    const UiMesh::HalfPlane firstHalf{area.Center(), {side, 0}};
    const UiMesh::HalfPlane secondHalf{area.Center(), {-side, 0}};
    const UiMesh::HalfPlane beforeHand{area.Center(), {-side * std::cos(angle), std::sin(angle)}};
    if (amount <= 0.5f)
        mesh.Keep({{firstHalf, beforeHand}});
    else
        mesh.Keep({{firstHalf}, {secondHalf, beforeHand}});
    mesh.SnapsToPixels = false;
}

void KeepArea(UiMesh& mesh, const Rect& area)
{
    mesh.Keep({{{area.Min, {1, 0}}, {area.Min, {0, 1}}, {area.Max, {-1, 0}}, {area.Max, {0, -1}}}});
}
} // namespace

void Image::Describe(Members<Image>& m)
{
    m.Base<Graphic>().Optional("sprite", &Image::mSprite).Setter("sprite", &Image::SetSprite);
    m.Optional("picture", &Image::mIsPicture).Optional("fit", &Image::mFit);
    m.Optional("fillAmount", &Image::mFillAmount).Optional("fill", &Image::mFillMode);
    m.Optional("gradient", &Image::mGradient).Optional("horizontalGradient", &Image::mIsGradientHorizontal);
    m.Optional("radius", &Image::mRadius).Optional("hollow", &Image::mIsHollow);
    m.Optional("border", &Image::mBorder).Optional("borderColor", &Image::mBorderColor);
    m.Optional("shadow", &Image::mShadow).Optional("shadowColor", &Image::mShadowColor);
    m.Optional("shadowOffset", &Image::mShadowOffset).Optional("alphaThreshold", &Image::AlphaThreshold);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (mIsPicture && sprite == mSprite)
        return;
    mIsPicture = true;
    mSprite = std::move(sprite);
    InvalidateLayout();
}

void Image::SetNativeSize()
{
    if (mSprite)
        GetRect().SetSize(mSprite->Size());
}

void Image::SetFillAmount(float amount)
{
    // Not a number, as from 0 of 0, counts as empty.
    amount = amount > 0 ? std::min(amount, 1.f) : 0;
    if (std::exchange(mFillAmount, amount) != amount)
        InvalidateMesh();
}

void Image::SetFillMode(FillMode mode)
{
    mFillMode = mode;
    InvalidateMesh();
}

void Image::SetGradient(std::optional<Color> end)
{
    mGradient = end;
    InvalidateMesh();
}

void Image::SetBorderColor(Color color)
{
    mBorderColor = color;
    InvalidateMesh();
}

float Image::PreferredWidth()
{
    const Vec2 size = mSprite->Size();
    return GetRect().IsFixed(1) ? GetRect().PreferredHeight(0) * size.x / size.y : size.x;
}

float Image::PreferredHeight(float width)
{
    const Vec2 size = mSprite->Size();
    return (GetRect().IsFixed(0) ? width : std::min(width, size.x)) * size.y / size.x;
}

bool Image::IsSolidAt(Vec2 localPoint)
{
    if (AlphaThreshold <= 0 || !mSprite)
        return true;
    const Rect whole = SpriteArea(GetRect().LaidOutRect());
    return whole.Contains(localPoint) && mSprite->AlphaAt((localPoint - whole.Min) / whole.Size()) >= AlphaThreshold;
}

Rect Image::SpriteArea(const Rect& area) const
{
    if (!mSprite || mFit == ImageFit::Stretch || !mSprite->Border.IsEmpty())
        return area;
    const Vec2 ratio = area.Size() / mSprite->Size();
    const float scale = mFit == ImageFit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
    const Vec2 half = mSprite->Size() * scale / 2.f;
    return {area.Center() - half, area.Center() + half};
}

void Image::BuildMesh(UiMesh& mesh, const Rect& area)
{
    if (area.IsEmpty() || mFillAmount <= 0 || (mIsPicture && !mSprite))
        return;

    const bool isRadial = mFillMode == FillMode::Clockwise || mFillMode == FillMode::CounterClockwise;
    Rect shown = SpriteArea(area).Intersection(area);
    // A box gets shorter and keeps its round ends, while a sprite is cut off.
    if (!mSprite && !isRadial)
        shown = FilledPart(shown, mFillMode, std::min(mFillAmount, 1.f));

    AddShadow(mesh, shown);
    const std::size_t faceStart = mesh.Vertices().size();
    if (!mIsHollow)
        AddFace(mesh, shown);
    if (mBorder > 0 && !mBorderColor)
        Shapes::AddOutline(mesh, shown, mRadius, mBorder, {});
    Paint(mesh.Vertices().subspan(faceStart), area);
    if (mBorder > 0 && mBorderColor)
        Shapes::AddOutline(mesh, shown, mRadius, mBorder, *mBorderColor);

    if (mFillAmount < 1 && isRadial)
        KeepSector(mesh, shown, mFillMode == FillMode::Clockwise, mFillAmount);
    else if (mFillAmount < 1 && mSprite)
        KeepArea(mesh, FilledPart(shown, mFillMode, mFillAmount));
}

void Image::AddShadow(UiMesh& mesh, const Rect& area) const
{
    if (mShadow > 0)
        Shapes::AddShadow(mesh, {area.Min + mShadowOffset, area.Max + mShadowOffset}, mRadius, mShadow, mShadowColor,
                          glm::length(mShadowOffset) <= mShadow);
}

void Image::AddFace(UiMesh& mesh, const Rect& area) const
{
    if (!mSprite)
        return Shapes::AddBox(mesh, area, mRadius, {});

    mesh.Use(mSprite->Atlas);
    if (!mSprite->Border.IsEmpty())
        return AddSliced(mesh, area);
    const Rect whole = SpriteArea(area);
    const Rect uv{mSprite->Uv((area.Min - whole.Min) / whole.Size()),
                  mSprite->Uv((area.Max - whole.Min) / whole.Size())};
    if (mRadius > 0)
        Shapes::AddRoundedPicture(mesh, area, uv, mRadius);
    else
        mesh.AddQuad(area, uv);
}

void Image::AddSliced(UiMesh& mesh, const Rect& area) const
{
    const Vec2 low(mSprite->Border.Left, mSprite->Border.Bottom);
    const Vec2 high(mSprite->Border.Right, mSprite->Border.Top);
    const Vec2 pixels(mSprite->Width, mSprite->Height);
    const Vec2 scale = glm::min(Vec2(1 / mSprite->Density), area.Size() / glm::max(low + high, 1.f));
    const Vec2 stops[] = {area.Min, area.Min + low * scale, area.Max - high * scale, area.Max};
    const Vec2 uvs[] = {mSprite->Uv(Vec2(0)), mSprite->Uv(low / pixels), mSprite->Uv(1.f - high / pixels),
                        mSprite->Uv(Vec2(1))};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            mesh.AddQuad({{stops[x].x, stops[y].y}, {stops[x + 1].x, stops[y + 1].y}},
                         {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}});
}

void Image::Paint(std::span<UiVertex> vertices, const Rect& area) const
{
    const Color start = OpaqueColor();
    for (UiVertex& vertex : vertices)
    {
        const Vec2 point = (vertex.Position - area.Min) / area.Size();
        const float along = mIsGradientHorizontal ? point.x : 1 - point.y;
        vertex.Tint = vertex.Tint * Math::Lerp(start, mGradient.value_or(start), along);
    }
}
