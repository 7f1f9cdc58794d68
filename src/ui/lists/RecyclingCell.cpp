/*
 * Converts between a cell's sides or corners and the anchored position that its rectangle stores.
 * `Sides` is the basis of the side getters in the header, and their setters pass the remaining
 * distance to `MoveSide`. `SetPosition` works from a corner instead, using `CornerOf`.
 */
#include "ui/lists/RecyclingCell.h"

#include "engine/ui/UiRect.h"

namespace Recycling
{
Vec2 CornerOf(StartPoint point)
{
    // Y counts upwards: `TopLeft` is (0, 1) and `BottomRight` is (1, 0).
    return Vec2(point == StartPoint::TopRight || point == StartPoint::BottomRight,
                point == StartPoint::TopLeft || point == StartPoint::TopRight);
}

void RecyclingCell::Describe(Members<RecyclingCell>& m)
{
    m.Base<UiComponent>().Optional(NAMED(OnCellClick)).Action(NAMED(InvokeCellClick));
}

float RecyclingCell::Width() const
{
    return GetRect().Width();
}

float RecyclingCell::Height() const
{
    return GetRect().Height();
}

void RecyclingCell::SetWidth(float width)
{
    GetRect().SetWidth(width);
}

void RecyclingCell::SetHeight(float height)
{
    GetRect().SetHeight(height);
}

Vec2 RecyclingCell::GetCornerAtIndex(int index) const
{
    return GetRect().LocalCorners().at(index);
}

Rect RecyclingCell::Sides() const
{
    const Rect local = GetRect().LocalRect();
    const Vec2 position = GetRect().AnchoredPosition();
    return {local.Min + position, local.Max + position};
}

void RecyclingCell::MoveSide(int axis, float distance)
{
    Vec2 position(0);
    // With the left side at -40, `SetLeft(10)` passes 50, and the position moves by that much.
    position[axis] = GetRect().AnchoredPosition()[axis] + distance;
    GetRect().SetAnchoredPosition(position);
}

void RecyclingCell::SetPosition(StartPoint origin, Vec2 position)
{
    UiRect& rect = GetRect();
    // For `TopLeft`, a centred pivot and a size of 100 by 50, corner less pivot is (-0.5, 0.5), so
    // position (0, 0) puts the pivot at (50, -25).
    rect.SetAnchoredPosition(position - rect.SizeDelta() * (CornerOf(origin) - rect.Pivot()));
}

void RecyclingCell::SetAnchors(Vec2 min, Vec2 max)
{
    GetRect().SetAnchors(min, max);
}

void RecyclingCell::SetOffsetVertical(float top, float bottom)
{
    // `top` is an inset, hence the minus: 10 puts the upper offset at -10.
    GetRect().SetOffsets({GetRect().OffsetMin().x, bottom}, {GetRect().OffsetMax().x, -top});
}

void RecyclingCell::SetOffsetHorizontal(float left, float right)
{
    GetRect().SetOffsets({left, GetRect().OffsetMin().y}, {-right, GetRect().OffsetMax().y});
}
} // namespace Recycling
