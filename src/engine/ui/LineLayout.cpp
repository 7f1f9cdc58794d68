/*
 * Measures and places children along one axis, 0 for a row and 1 for a column. Widths are settled
 * before heights, because a child's height depends on the width it gets. PreferredHeight and
 * Arrange both take their widths from MeasureWidths, so the height asked for matches the one that
 * is drawn. Along the axis sizes, margins and gaps add up; across it the largest child counts.
 */
#include "engine/ui/LineLayout.h"

#include "engine/text/ShapedText.h"

REGISTER_COMPONENT(Row);
REGISTER_COMPONENT(Column);

void LineLayout::Describe(Members<LineLayout>& m)
{
    m.Base<Layout>().Optional("stretch", &LineLayout::mStretch).Optional("reverse", &LineLayout::mReverse);
    m.Optional("mirrors", &LineLayout::mMirrors);
}

float LineLayout::PreferredWidth()
{
    std::vector<Cell> cells;
    // With preferred widths of 60 and 100 and grow values of 1 and 2, a share is the larger of 60
    // and 50, so they get 60 and 120.
    float widthPerShare = 0;
    for (UiRect* item : Items())
    {
        cells.push_back({item, {item->PreferredWidth(), 0}});
        if (item->GrowsAlong(0))
            widthPerShare = std::max(widthPerShare, item->PreferredWidth() / item->Grow());
    }
    // Growing children get their widths in proportion, so the neediest one sets the measure for all.
    for (Cell& cell : cells)
        if (mAxis == 0 && cell.Item->GrowsAlong(0))
            cell.Size.x = cell.Item->Limit(0, cell.Item->Grow() * widthPerShare);
    return Spanned(cells, 0) + Padding().Total().x;
}

float LineLayout::PreferredHeight(float width)
{
    std::vector<Cell> cells = MeasureWidths(width - Padding().Total().x);
    for (Cell& cell : cells)
        cell.Size.y = cell.Item->PreferredHeight(cell.Size.x);
    return Spanned(cells, 1) + Padding().Total().y;
}

void LineLayout::Arrange(const Rect& area)
{
    const Rect inner = Padding().Shrink(area);
    std::vector<Cell> cells = MeasureWidths(inner.Width());
    for (Cell& cell : cells)
    {
        const float preferred = cell.Item->PreferredHeight(cell.Size.x);
        cell.Size.y = mAxis == 1 ? preferred : Across(*cell.Item, 1, inner.Height(), preferred);
    }
    // A row has already shared its room in MeasureWidths. A column is not squeezed when it is too
    // tall: at alignment 1 it keeps its top and runs out at the bottom.
    if (mAxis == 1)
        ShareRoom(cells, inner.Height());

    // Positions run upwards, while a column reads downwards.
    const bool mirrored = mMirrors && ShapedText::InterfaceIsRightToLeft();
    // A column is turned round unless it is reversed. A row is turned round when it is either
    // reversed or mirrored; both together cancel out.
    if ((mAxis == 1) != (mReverse != (mirrored && mAxis == 0)))
        std::ranges::reverse(cells);
    const Vec2 alignment = mirrored ? Vec2(1 - Alignment().x, Alignment().y) : Alignment();
    // In a room of 300, cells that span 200 start 50 in at alignment 0.5.
    float along = inner.Min[mAxis] + (inner.Size()[mAxis] - Spanned(cells, mAxis)) * alignment[mAxis];
    for (const Cell& cell : cells)
    {
        const Insets& margin = cell.Item->Margin();
        const Vec2 outer = cell.Size + margin.Total();
        Vec2 corner = inner.Min + (inner.Size() - outer) * alignment;
        corner[mAxis] = along;
        along += outer[mAxis] + Gap()[mAxis];
        corner += Vec2(margin.Left, margin.Bottom);
        cell.Item->PlaceIn({corner, corner + cell.Size});
    }
}

std::vector<LineLayout::Cell> LineLayout::MeasureWidths(float room) const
{
    std::vector<Cell> cells;
    for (UiRect* item : Items())
    {
        const float preferred = item->PreferredWidth();
        cells.push_back({item, {mAxis == 0 ? preferred : Across(*item, 0, room, preferred), 0}});
    }
    if (mAxis == 0)
    {
        ShareRoom(cells, room);
        Squeeze(cells, room);
    }
    return cells;
}

float LineLayout::Across(UiRect& item, int axis, float room, float preferred) const
{
    if (item.IsFixed(axis))
        return preferred;
    // The margin comes off the room first, so that a stretched child and its margins fill it
    // together.
    room -= item.Margin().Total()[axis];
    return item.Limit(axis, mStretch ? room : std::min(preferred, room));
}

float LineLayout::Spanned(const std::vector<Cell>& cells, int axis) const
{
    // Each cell adds a gap, one too many, which the start takes back: 50 and 30 with a gap of 10
    // span 90.
    float span = axis == mAxis && !cells.empty() ? -Gap()[axis] : 0;
    for (const Cell& cell : cells)
    {
        const float outer = cell.Size[axis] + cell.Item->Margin().Total()[axis];
        span = axis == mAxis ? span + outer + Gap()[axis] : std::max(span, outer);
    }
    return span;
}

void LineLayout::ShareRoom(std::vector<Cell>& cells, float room) const
{
    std::vector<Cell*> growing;
    for (Cell& cell : cells)
        if (cell.Item->GrowsAlong(mAxis))
        {
            // Cleared so that Spanned counts only the margins and gaps of the growing cells, not
            // their earlier widths.
            cell.Size[mAxis] = 0;
            growing.push_back(&cell);
        }

    // One whose share breaks its limits keeps the limit, and the others share again.
    while (!growing.empty())
    {
        float shares = 0;
        for (const Cell* cell : growing)
            shares += cell->Item->Grow();
        // Two equal growers in 300 get 150 each; if one is limited to 100, the next round gives
        // the other 200. Each round settles one cell or ends the loop.
        const float perShare = std::max(0.f, room - Spanned(cells, mAxis)) / shares;
        const auto limited = std::ranges::find_if(growing, [&](const Cell* cell) {
            return cell->Item->Limit(mAxis, perShare * cell->Item->Grow()) != perShare * cell->Item->Grow();
        });
        if (limited == growing.end())
        {
            for (Cell* cell : growing)
                cell->Size[mAxis] = perShare * cell->Item->Grow();
            return;
        }
        (*limited)->Size[mAxis] = (*limited)->Item->Limit(mAxis, perShare * (*limited)->Item->Grow());
        growing.erase(limited);
    }
}

void LineLayout::Squeeze(std::vector<Cell>& cells, float room) const
{
    constexpr float kTolerance = 0.01f;
    const float excess = Spanned(cells, 0) - room;
    if (excess <= kTolerance)
        return;

    std::vector<Cell*> flexible;
    // Once the flexible widths are added, this is the room that they may fill together.
    float available = -excess;
    for (Cell& cell : cells)
        if (!cell.Item->IsFixed(0) && cell.Size.x > cell.Item->MinSize().x)
        {
            flexible.push_back(&cell);
            available += cell.Size.x;
        }
    // Going from the narrowest up, a cell below the equal share leaves its surplus to the wider
    // ones: 40, 100 and 160 in a room of 240 become 40, 100 and 100.
    std::ranges::stable_sort(flexible, {}, [](const Cell* cell) { return cell->Size.x; });
    for (std::size_t i = 0; i < flexible.size(); ++i)
    {
        Cell& cell = *flexible[i];
        cell.Size.x = cell.Item->Limit(0, std::min(cell.Size.x, available / static_cast<float>(flexible.size() - i)));
        available -= cell.Size.x;
    }
}
