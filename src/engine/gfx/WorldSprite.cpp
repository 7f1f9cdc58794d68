/*
 * Draws a picture as up to nine quads, handed to the shared QuadBatch. The picture's area and its
 * sprite's area are cut at the same borders but against different lengths, so that the edges keep
 * their size while the middle stretches.
 */
#include "engine/gfx/WorldSprite.h"

#include "engine/gfx/QuadBatch.h"

REGISTER_COMPONENT(WorldSprite);

namespace
{
// A nine-slice border measures this many canvas units to one unit of the world.
constexpr float kCanvasUnitsPerUnit = 100;

// Where the slices begin and end along one axis, as fractions of `length`.
std::array<float, 4> Cuts(float firstEdge, float lastEdge, float length)
{
    // Edges of 20 and 20 in a length of 100 give 0, 0.2, 0.8, 1. In a length of 30 they shrink to
    // fit: 0, 0.5, 0.5, 1, with no middle.
    const float fitted = std::max(length, firstEdge + lastEdge);
    return {0, firstEdge / fitted, 1 - lastEdge / fitted, 1};
}
} // namespace

void WorldSprite::Describe(Members<WorldSprite>& m)
{
    m.Base<Visual>()
        .Optional("sprite", &WorldSprite::Picture)
        .Optional("size", &WorldSprite::Size)
        .Optional("pivot", &WorldSprite::Pivot)
        .Optional("color", &WorldSprite::Tint)
        .Optional("additive", &WorldSprite::Additive)
        .Optional("facesCamera", &WorldSprite::FacesCamera);
}

void WorldSprite::DrawTranslucent(const View& view)
{
    if (Size.x <= 0 || Size.y <= 0)
        return;
    const Mat4& world = Owner().WorldMatrix();
    const Vec3 scale = Owner().WorldScale();
    // Facing the camera, the object's rotation is ignored and only its scale kept; otherwise the
    // matrix's columns already hold both.
    const Vec3 right = (FacesCamera ? view.Rotation * Vec3(scale.x, 0, 0) : Vec3(world[0])) * Size.x;
    const Vec3 up = (FacesCamera ? view.Rotation * Vec3(0, scale.y, 0) : Vec3(world[1])) * Size.y;

    const Sprite& sprite = Picture ? *Picture : Sprite::SoftDot();
    const SpriteBorder& border = sprite.Border;
    // A width of 2 at density 2 is 400 texture pixels, so a border of 20 takes up 0.05 of it.
    const Vec2 pixels = Size * kCanvasUnitsPerUnit * sprite.Density;
    const auto xs = Cuts(border.Left, border.Right, pixels.x);
    const auto ys = Cuts(border.Bottom, border.Top, pixels.y);
    const auto us = Cuts(border.Left, border.Right, static_cast<float>(sprite.Width));
    const auto vs = Cuts(border.Bottom, border.Top, static_cast<float>(sprite.Height));
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column)
        {
            const Rect slice{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            // Without a border only the middle slice has any area, so one quad is drawn.
            if (slice.IsEmpty())
                continue;
            // A pivot of (0.5, 0) puts the whole picture's centre at (0, 0.5), so it stands on the
            // object's position.
            const Vec2 center = slice.Center() - Pivot;
            QuadBatch::Instance().Add(view, &sprite,
                                      {Vec3(world[3]) + right * center.x + up * center.y, right * slice.Width() / 2.f,
                                       up * slice.Height() / 2.f, Tint, Additive,
                                       Rect{{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}});
        }
}
