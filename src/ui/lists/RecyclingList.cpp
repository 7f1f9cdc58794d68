#include "ui/lists/RecyclingList.h"

#include <limits>

#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

namespace Recycling
{
void RecyclingListBase::Describe(Members<RecyclingListBase>& m)
{
    m.Base<UiComponent>().Optional(NAMED(scrollDirection)).Optional(NAMED(startPoint)).Optional(NAMED(cellObject));
    m.Optional(NAMED(PositionDeltaIndex)).Optional(NAMED(defaultCellSize)).Optional(NAMED(cellCountPerLine));
    m.Optional(NAMED(fitsLine))
        .Optional(NAMED(fillsLength))
        .Optional(NAMED(leastCellLength))
        .Optional(NAMED(holdsWholeLines))
        .Optional(NAMED(maxCellBreadth))
        .Optional(NAMED(runsAlongScroll));
    m.Optional(NAMED(spacing)).Optional(NAMED(contentPadding)).Optional(NAMED(SortTransform));
    m.Optional("onCellClick", &RecyclingListBase::CellClicked);
}

void RecyclingListBase::OnCreate()
{
    // A cell that is a template of its own is never shown, and other users copy it as it is.
    if (cellObject && cellObject->IsInside(Owner().Root()))
        cellObject->SetActive(false);

    const Vec2 corner = CornerOf(startPoint);
    ContentRectTransform().SetAnchors(corner, corner);
    ContentRectTransform().SetSize(Vec2(0));
    Clear();
    Scroll().Changed.Subscribe(this, &RecyclingListBase::OnScrolled);
    mHasInit = true;
    if (DataCount() > 0)
        ReloadData(true, false);
}

// Before the layout, from the breadth of the frame before: a change of the screen's shape arranges the cells again.
void RecyclingListBase::OnLateUpdate()
{
    if (!mHasInit || (!fitsLine && maxCellBreadth <= 0))
        return;
    const int across = 1 - Axis();
    const float cell = defaultCellSize[across];
    const float breadth = GetRect().Size()[across] - contentPadding.Total()[across];
    if (!fitsLine)
    {
        // Cells of limited breadth stay in the middle of another breadth.
        if (breadth != std::exchange(mFittedBreadth, breadth))
        {
            ResizeContent();
            UpdateCells();
        }
        return;
    }
    if (cell <= 0 || breadth <= 0)
        return;
    // A hair over, so that a breadth that holds the cells exactly is not a cell short by rounding.
    constexpr float kRounding = 0.01f;
    const int fitted =
        std::max(static_cast<int>((breadth + spacing[across] + kRounding) / (cell + spacing[across])), 1);
    if (fitted == cellCountPerLine)
    {
        // The same count on another breadth: the lines stay centred.
        if (breadth != std::exchange(mFittedBreadth, breadth))
            UpdateCells();
        return;
    }
    cellCountPerLine = fitted;
    mFittedBreadth = breadth;
    ReloadData(true, true);
}

ScrollView& RecyclingListBase::Scroll() const
{
    return *Get<ScrollView>();
}

UiRect& RecyclingListBase::ContentRectTransform() const
{
    return Scroll().Content();
}

void RecyclingListBase::ReloadData(bool isReset, bool keepPosition)
{
    if (!mHasInit)
        return;
    ResizeContent();
    // Before any cell is made, so that none is made for a place that the view is about to leave.
    if (!keepPosition)
        SetNormalizedPosition(CornerOf(startPoint)[Axis()]);

    if (!isReset)
    {
        UpdateCells();
        return OnScrolled();
    }
    for (const Ref<RecyclingCell>& cell : std::exchange(mCells, {}))
    {
        cell->Owner().SetActive(false);
        cell->Owner().Destroy();
    }
    Scroll().Changed(Scroll().NormalizedPosition());
}

void RecyclingListBase::UpdateCells()
{
    if (!mCells.empty())
        BindFrom(mCells.front()->PositionIndex);
}

void RecyclingListBase::UpdateSelection()
{
    for (const Ref<RecyclingCell>& cell : mCells)
    {
        if (cell->Owner().IsActive() && HoldsData(*cell))
            cell->OnSelectionUpdate(SelectionOf(cell->DataIndex));
    }
}

void RecyclingListBase::Clear()
{
    ContentRectTransform().SetAnchoredPosition(Vec2(0));
}

void RecyclingListBase::SetNormalizedPosition(float normalizedPosition)
{
    if (scrollDirection == Direction::Vertical)
        Scroll().SetVerticalPosition(normalizedPosition);
    else
        Scroll().SetHorizontalPosition(normalizedPosition);
}

float RecyclingListBase::GetNormalizedPosition(int dataIndex) const
{
    const float view = Scroll().Viewport().Size()[Axis()];
    const float range = ContentRectTransform().Size()[Axis()] - view;
    const float middle = LineStart(PositionOf(dataIndex) + PositionDeltaIndex) + mCellSize[Axis()] / 2;
    return range > 0 ? (middle - view / 2) / range : 0;
}

void RecyclingListBase::SetFocus(int index)
{
    SetNormalizedPosition(index < 0 ? 0 : index >= DataCount() ? 1 : GetNormalizedPosition(index));
}

// Along the scroll, the first `full` lines across hold `length` elements each and the rest one fewer; the positions
// that this leaves over are the last ones, past the data, as they are when the elements fill each line in turn.
int RecyclingListBase::DataIndexAt(int position) const
{
    const int count = DataCount();
    if (!runsAlongScroll || position < 0 || position >= count)
        return position;
    const int across = PerLine();
    const int length = (count + across - 1) / across;
    const int full = count - across * (length - 1);
    const int line = position / across;
    const int slot = position % across;
    return slot < full ? slot * length + line : full * length + (slot - full) * (length - 1) + line;
}

int RecyclingListBase::PositionOf(int dataIndex) const
{
    const int count = DataCount();
    if (!runsAlongScroll || dataIndex < 0 || dataIndex >= count)
        return dataIndex;
    const int across = PerLine();
    const int length = (count + across - 1) / across;
    const int full = count - across * (length - 1);
    if (dataIndex < full * length)
        return dataIndex % length * across + dataIndex / length;
    const int rest = dataIndex - full * length;
    return rest % (length - 1) * across + full + rest / (length - 1);
}

Vec2 RecyclingListBase::StartPadding() const
{
    return glm::mix(Vec2(contentPadding.Left, contentPadding.Bottom), Vec2(contentPadding.Right, contentPadding.Top),
                    CornerOf(startPoint));
}

Vec2 RecyclingListBase::WantedCellSize() const
{
    const int across = 1 - Axis();
    Vec2 size = defaultCellSize;
    if (size[across] <= 0)
    {
        const float room = (GetRect().Size() - contentPadding.Total() + spacing)[across];
        size[across] = std::max(room / static_cast<float>(PerLine()) - spacing[across], 0.f);
        if (maxCellBreadth > 0)
            size[across] = std::min(size[across], maxCellBreadth);
    }
    const int axis = Axis();
    const int lines = (DataCount() + PositionDeltaIndex + PerLine() - 1) / PerLine();
    if (fillsLength && lines > 0)
    {
        const float room = (GetRect().Size() - contentPadding.Total() + spacing)[axis];
        const float filled = room / static_cast<float>(lines) - spacing[axis];
        const bool showsAll = leastCellLength > 0 && filled >= leastCellLength;
        size[axis] = showsAll ? filled : std::max(size[axis], filled);
    }
    else if (holdsWholeLines)
    {
        // Lines of this pitch end half a gap short of the far edge and the next one starts half a gap beyond it, at
        // the top of the list as at its bottom.
        const float room = GetRect().Size()[axis] - contentPadding.Total()[axis] / 2 + spacing[axis] / 2;
        const float pitch = size[axis] + spacing[axis];
        const float least = std::min(leastCellLength > 0 ? leastCellLength : size[axis], size[axis]);
        float count = std::max(std::round(room / pitch), 1.f);
        if (room / count - spacing[axis] < least)
            count = std::max(std::floor(room / pitch), 1.f);
        size[axis] = std::max(room / count - spacing[axis], 0.f);
    }
    return size;
}

float RecyclingListBase::LineStart(int positionIndex) const
{
    const int line = positionIndex / PerLine();
    return StartPadding()[Axis()] + Pitch() * static_cast<float>(line);
}

float RecyclingListBase::ActiveHeadEdge() const
{
    UiRect& content = ContentRectTransform();
    const Vec2 startSide = content.AnchoredPosition() + content.SizeDelta() * (CornerOf(startPoint) - content.Pivot());
    return -(startSide * Growth())[Axis()];
}

float RecyclingListBase::ActiveTailEdge() const
{
    return ActiveHeadEdge() + GetRect().Size()[Axis()];
}

float RecyclingListBase::CellsTailEdge() const
{
    return LineStart(mCells.back()->PositionIndex + 1 - PerLine()) + mCellSize[Axis()];
}

void RecyclingListBase::ResizeContent()
{
    mCellSize = WantedCellSize();
    const int lines = (DataCount() + PositionDeltaIndex + PerLine() - 1) / PerLine();
    Vec2 counts(PerLine());
    const int axis = Axis();
    counts[axis] = static_cast<float>(lines);
    Vec2 size = counts * mCellSize + glm::max(counts - 1.f, 0.f) * spacing + contentPadding.Total();
    if (holdsWholeLines)
    {
        // Whole lines' pitch leaves the far padding partly beyond the edge; a list whose lines all fit in view shows
        // them without scrolling by those few pixels.
        const float view = GetRect().Size()[axis];
        const float room = view - contentPadding.Total()[axis] / 2 + spacing[axis] / 2;
        const float held = std::round(room / (mCellSize[axis] + spacing[axis]));
        if (static_cast<float>(lines) <= held)
            size[axis] = std::min(size[axis], view);
    }
    ContentRectTransform().SetSize(size);
}

void RecyclingListBase::OnScrolled()
{
    if (mCellSize != WantedCellSize())
    {
        ResizeContent();
        UpdateCells();
    }
    const float position = ActiveHeadEdge();
    RecyclingCells(position - std::exchange(mScrollPosition, position));
    FillCells();
}

void RecyclingListBase::RecyclingCells(float advance)
{
    if (mCells.empty() || advance == 0)
        return;
    const auto wholeLinesIn = [this](float distance) {
        return std::max(static_cast<int>(std::floor((distance - mCellSize[Axis()]) / Pitch())) + 1, 0);
    };
    if (advance > 0)
        return ShiftLines(wholeLinesIn(ActiveHeadEdge() - CellsHeadEdge()));

    // A line that comes into view is bound even while the last one still shows; filling then replaces that.
    const int uncovered = static_cast<int>(std::ceil((CellsHeadEdge() - spacing[Axis()] - ActiveHeadEdge()) / Pitch()));
    // No line goes before the first position, where it could never show.
    const int linesBefore = mCells.front()->PositionIndex / PerLine();
    ShiftLines(-std::min(std::max(wholeLinesIn(CellsTailEdge() - ActiveTailEdge()), uncovered), linesBefore));
}

// A long jump walks the lines one at a time through every position in between, rebinding at each step.
void RecyclingListBase::ShiftLines(int lines)
{
    const int moves = std::abs(lines) * PerLine();
    for (int move = 0; move < moves; ++move)
        lines > 0 ? MoveCellFirstToLast() : MoveCellLastToFirst();
}

void RecyclingListBase::FillCells()
{
    if (DataCount() == 0)
        return;
    // The pool covers the whole view, past the data too: those cells stand hidden until the data grows. A line that
    // starts right at the end of the view is made as well.
    // New cells move neither the view nor the content, and measuring either after each would lay the window out anew.
    const float viewTail = ActiveTailEdge();
    // Lines of no length would never reach the end of the view: then the data's lines are enough.
    const bool hasLength = mCellSize[Axis()] + spacing[Axis()] > 0;
    const int positions = hasLength ? std::numeric_limits<int>::max() : DataCount() + PositionDeltaIndex;
    while (mCells.empty() ||
           (CellsTailEdge() + spacing[Axis()] <= viewTail && mCells.back()->PositionIndex + 1 < positions))
    {
        for (int column = 0; column < PerLine(); ++column)
            CreateCell(mCells.empty() ? 0 : mCells.back()->PositionIndex + 1);
    }
}

void RecyclingListBase::CreateCell(int index)
{
    const Ref<RecyclingCell> cell = Instantiate(CellTemplate(), ContentRectTransform().Owner())->Get<RecyclingCell>();
    cell->SetAnchors(CornerOf(startPoint), CornerOf(startPoint));
    cell->OnCellClick.Subscribe(this, [this](int dataIndex) { CellClicked(dataIndex); });
    if (SortTransform)
        cell->Owner().MoveToFirstSibling();
    mCells.push_back(cell);
    UpdateCell(*cell, index);
}

void RecyclingListBase::UpdateCell(RecyclingCell& cell, int index)
{
    cell.PositionIndex = index;
    cell.DataIndex = DataIndexAt(index - PositionDeltaIndex);
    cell.GetRect().SetSize(mCellSize);

    Vec2 steps(index % PerLine());
    const int line = index / PerLine();
    steps[Axis()] = static_cast<float>(line);
    Vec2 position = (mCellSize + spacing) * steps + StartPadding();
    if (fitsLine || maxCellBreadth > 0)
    {
        // A line of fitted or narrower cells leaves what its breadth has over at both ends, not all at one.
        const int across = 1 - Axis();
        const float used = static_cast<float>(PerLine()) * (mCellSize[across] + spacing[across]) - spacing[across];
        position[across] += std::max((GetRect().Size() - contentPadding.Total())[across] - used, 0.f) / 2;
    }
    cell.SetPosition(startPoint, position * Growth());

    cell.Owner().SetActive(HoldsData(cell));
    if (!HoldsData(cell))
        return;
    ShowContent(cell);
    cell.OnSelectionUpdate(SelectionOf(cell.DataIndex));
}

void RecyclingListBase::BindFrom(int firstIndex)
{
    for (int offset = 0; offset < std::ssize(mCells); ++offset)
        UpdateCell(*mCells[offset], firstIndex + offset);
}

void RecyclingListBase::MoveCellFirstToLast()
{
    const Ref<RecyclingCell> cell = mCells.front();
    const int index = mCells.back()->PositionIndex + 1;
    mCells.pop_front();
    mCells.push_back(cell);
    if (SortTransform)
        cell->Owner().MoveToFirstSibling();
    UpdateCell(*cell, index);
}

void RecyclingListBase::MoveCellLastToFirst()
{
    const Ref<RecyclingCell> cell = mCells.back();
    const int index = mCells.front()->PositionIndex - 1;
    mCells.pop_back();
    mCells.push_front(cell);
    if (SortTransform)
        cell->Owner().MoveToLastSibling();
    UpdateCell(*cell, index);
}
} // namespace Recycling
