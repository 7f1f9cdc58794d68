#include "engine/ui/Grid.h"

#include "engine/text/ShapedText.h"

REGISTER_COMPONENT(Grid);

void Grid::Describe(Members<Grid>& m)
{
    m.Base<Layout>().Optional("cell", &Grid::mCellSize).Optional("columns", &Grid::mColumns);
    m.Optional("mirrors", &Grid::mMirrors);
}

void Grid::SetCellSize(Vec2 size)
{
    mCellSize = size;
    Owner().MarkChanged();
}

void Grid::SetColumns(int columns)
{
    mColumns = columns;
    Owner().MarkChanged();
}

float Grid::PreferredWidth()
{
    return PlanFor(Items(), std::nullopt).Size.x + Padding().Total().x;
}

float Grid::PreferredHeight(float width)
{
    return PlanFor(Items(), width).Size.y + Padding().Total().y;
}

void Grid::Arrange(const Rect& area)
{
    const std::vector<UiRect*> items = Items();
    const Plan plan = PlanFor(items, area.Width());
    const Rect inner = Padding().Shrink(area);
    // A mirrored grid fills its rows from the right in a right-to-left interface.
    const bool mirrored = mMirrors && ShapedText::InterfaceIsRightToLeft();
    const Vec2 alignment = mirrored ? Vec2(1 - Alignment().x, Alignment().y) : Alignment();
    const Vec2 firstCorner = inner.Min + (inner.Size() - plan.Size) * alignment + Vec2(0, plan.Size.y - plan.Cell.y);
    for (int i = 0; i < std::ssize(items); ++i)
    {
        const int column = mirrored ? plan.Columns - 1 - i % plan.Columns : i % plan.Columns;
        const Vec2 corner = firstCorner + (plan.Cell + Gap()) * Vec2(column, -(i / plan.Columns));
        items[i]->PlaceIn({corner, corner + plan.Cell});
    }
}

Grid::Plan Grid::PlanFor(const std::vector<UiRect*>& items, std::optional<float> width) const
{
    constexpr float kTolerance = 0.01f;
    const int count = static_cast<int>(items.size());
    if (count == 0)
        return {mCellSize, 1, Vec2(0)};

    const float room = width.value_or(0) - Padding().Total().x + Gap().x;
    Vec2 cell = mCellSize;
    if (mCellSize.x <= 0 && mColumns > 0 && width && !items.front()->IsFixed(0))
        cell.x = room / static_cast<float>(mColumns) - Gap().x;
    else if (mCellSize.x <= 0)
        for (UiRect* item : items)
            cell.x = std::max(cell.x, item->PreferredWidth());
    if (mCellSize.y <= 0)
        for (UiRect* item : items)
            cell.y = std::max(cell.y, item->PreferredHeight(cell.x));

    const int fitting = width ? static_cast<int>((room + kTolerance) / std::max(1.f, cell.x + Gap().x)) : count;
    const int columns = mColumns > 0 ? mColumns : std::clamp(fitting, 1, count);
    const int rows = (count + columns - 1) / columns;
    return {cell, columns, (cell + Gap()) * Vec2(columns, rows) - Gap()};
}
