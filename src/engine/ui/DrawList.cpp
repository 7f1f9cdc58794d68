#include "engine/ui/DrawList.h"

#include "engine/platform/Screen.h"
#include "engine/ui/DrawLayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Selectable.h"

#include <numeric>

// What a rectangle hands down to its children.
struct DrawList::Inherited
{
    float PixelsPerUnit;
    Rect ClipArea;
    int Order = 0;
    bool IsTested = true;
    bool BlocksTouches = true;
    float Alpha = 1;
    Color Tint;
    bool IsGrey = false;
    // A pressed control shrinks on the screen only; its objects and its hits stay where they are.
    float Zoom = 1;
    Vec2 Shift{0};
};

namespace
{
Rect WholeScreen()
{
    return {Vec2(0), Screen::Instance().Size()};
}

// The sibling indices from the top of the scene down, which compare as the tree reads.
std::vector<int> PlaceInScene(const Object& object)
{
    std::vector<int> place = object.Parent() ? PlaceInScene(*object.Parent()) : std::vector<int>();
    place.push_back(object.SiblingIndex());
    return place;
}

Placement PlacementOf(const UiRect& rect)
{
    const Mat4& world = rect.Owner().WorldMatrix();
    return {.AxisX = world[0], .AxisY = world[1], .Origin = world[3], .Area = rect.LaidOutRect()};
}

Rect BoundsOf(const Placement& where)
{
    const Vec2 half = where.Area.Size() / 2.f;
    const Vec2 reach = glm::abs(where.AxisX * half.x) + glm::abs(where.AxisY * half.y);
    const Vec2 centre = where.ToScreen(where.Area.Center());
    return {centre - reach, centre + reach};
}
} // namespace

Rect DrawList::Item::VisibleArea() const
{
    return BoundsOf(Where).Intersection(Where.ClipArea);
}

void DrawList::Refresh()
{
    mItems.clear();
    std::vector<DrawLayer*> roots = DrawLayer::Roots();
    std::ranges::stable_sort(roots, {}, [](const DrawLayer* root) { return PlaceInScene(root->Owner()); });
    for (DrawLayer* root : roots)
    {
        root->GetRect().RebuildLayout();
        Visit(root->GetRect(), {root->ScaleFactor(), WholeScreen()});
    }
    if (!std::ranges::is_sorted(mItems, {}, &Item::Order))
        SortByOrder();
}

// Only layers set an order, so the items hold a handful of orders: each item moves once, straight into its order's
// share of the list, keeping the tree's order within it.
void DrawList::SortByOrder()
{
    std::vector<int> orders;
    for (const Item& item : mItems)
        if (std::ranges::find(orders, item.Order) == orders.end())
            orders.push_back(item.Order);
    std::ranges::sort(orders);

    std::vector<std::size_t> next(orders.size() + 1, 0);
    for (const Item& item : mItems)
        ++next[std::ranges::lower_bound(orders, item.Order) - orders.begin() + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());

    mSorted.resize(mItems.size());
    for (const Item& item : mItems)
        mSorted[next[std::ranges::lower_bound(orders, item.Order) - orders.begin()]++] = item;
    mItems.swap(mSorted);
}

void DrawList::Visit(UiRect& rect, Inherited state)
{
    const UiRect::Parts& parts = rect.GetParts();
    if (parts.Layer)
    {
        if (!parts.Layer->IsEnabled())
            return;
        state.IsTested = parts.Tester && parts.Tester->IsEnabled();
        if (parts.Layer->SortOrder)
        {
            state.Order = *parts.Layer->SortOrder;
            state.ClipArea = WholeScreen();
        }
    }
    if (const InputGroup* group = parts.Group)
    {
        state.Alpha = group->Alpha * (group->IgnoreParents ? 1 : state.Alpha);
        state.BlocksTouches = group->BlocksTouches && (group->IgnoreParents || state.BlocksTouches);
    }

    Placement where = PlacementOf(rect);
    if (parts.Control)
    {
        const Selectable::Look look = parts.Control->CurrentLook();
        state.Tint = state.Tint * look.Tint;
        state.IsGrey |= look.IsGrey;
        state.Shift += where.ToScreen(where.Area.Center()) * state.Zoom * (1 - look.Scale);
        state.Zoom *= look.Scale;
    }
    where.AxisX *= state.Zoom;
    where.AxisY *= state.Zoom;
    where.Origin = where.Origin * state.Zoom + state.Shift;
    where.ClipArea = state.ClipArea;
    where.Tint = state.Tint.WithAlpha(state.Tint.A * state.Alpha);

    Graphic* picture = parts.Picture;
    if (picture)
    {
        where.Tint.A *= picture->Alpha();
        where.Material = state.IsGrey ? UiMaterial::Grayscale : picture->Material;
        where.Shine = picture->ShinePosition;
        where.Dissolve = picture->Dissolve;
    }
    const bool isTouchable = parts.HandlesPointer || (picture && picture->Touchable);
    mItems.push_back({&rect, picture, where, state.PixelsPerUnit, state.Alpha, state.Order,
                      isTouchable && state.IsTested && state.BlocksTouches});

    if (parts.Clipper)
    {
        const Rect bounds = BoundsOf(where);
        state.ClipArea = state.ClipArea.Intersection({glm::round(bounds.Min), glm::round(bounds.Max)});
    }
    for (UiRect* child : parts.Children)
        Visit(*child, state);
}

const DrawList::Item* DrawList::HitAt(Vec2 position) const
{
    for (const Item& item : std::views::reverse(mItems))
    {
        if (!item.StopsTouches || !item.Where.ClipArea.Contains(position))
            continue;
        const Placement where = PlacementOf(*item.Widget);
        const Vec2 local = glm::inverse(glm::mat2(where.AxisX, where.AxisY)) * (position - where.Origin);
        if (where.Area.Contains(local) && (!item.Picture || item.Picture->IsSolidAt(local)))
            return &item;
    }
    return nullptr;
}
