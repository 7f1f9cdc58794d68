#pragma once

#include "engine/ui/Insets.h"
#include "ui/lists/RecyclingCell.h"

#include <deque>

class ScrollView;

namespace Recycling
{
enum class Direction
{
    Horizontal,
    Vertical
};
ENUM_NAMES(Direction, Horizontal, Vertical)

// The part of `RecyclingList` that does not depend on the element type. Cells stand in lines across the scroll axis;
// a line that leaves the view at one end is bound anew at the other.
class RecyclingListBase : public UiComponent
{
public:
    static void Describe(Members<RecyclingListBase>& m);

    // Fits the content to the data and binds the cells again; a reset makes new ones, after a change of the layout.
    void ReloadData(bool isReset = false, bool keepPosition = false);
    // After elements have changed in place.
    void UpdateCells();
    void UpdateSelection();
    // Moves the content back to its anchor; the cells and the data stay.
    void Clear();

    // These two use the scroll view's own positions, which count from the left and from the bottom.
    void SetNormalizedPosition(float normalizedPosition);
    void SetFocus(int index);
    // The share of the way from the list's start at which the element is centred; not clamped.
    float GetNormalizedPosition(int dataIndex) const;

    // In position order, inactive ones included.
    const std::deque<Ref<RecyclingCell>>& CellObjects() const { return mCells; }
    UiRect& ContentRectTransform() const;
    ScrollView& Scroll() const;

    // Any cell's `OnCellClick`.
    Event<int> CellClicked;

    Direction scrollDirection = Direction::Horizontal;
    StartPoint startPoint = StartPoint::TopLeft;
    Ref<Object> cellObject;
    // Empty positions before the first element.
    int PositionDeltaIndex = 0;
    // With 0 across the scroll axis, the cells of a line share the list's breadth.
    Vec2 defaultCellSize{200, 200};
    int cellCountPerLine = 4;
    // As many cells a line as the list's breadth holds at their size, in place of `cellCountPerLine`.
    bool fitsLine = false;
    // Cells longer than their size along the scroll while their lines would leave the list's length partly empty.
    bool fillsLength = false;
    // With `fillsLength`, cells may also grow shorter than their size, down to this, where that shows every line
    // whole and leaves the list nothing to scroll (0: never shorter). With `holdsWholeLines`, the shortest they take.
    float leastCellLength = 0;
    // Without `fillsLength`: cells take the length nearest their size at which the list's length holds whole lines,
    // so that resting at either end it shows no strip of a line beyond them.
    bool holdsWholeLines = false;
    // Cells that share the breadth grow no broader than this (0: as broad as it is); a broader list centres them.
    float maxCellBreadth = 0;
    // Elements follow one another along the scroll axis, one line across after another (the first ones a cell
    // longer where the count does not fill them all), so that a grid of several rows scrolled sideways reads along
    // each row; otherwise they fill each line across in turn.
    bool runsAlongScroll = false;
    Vec2 spacing{20, 20};
    Insets contentPadding;
    // Draws earlier cells over later ones.
    bool SortTransform = false;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

    virtual const Object& CellTemplate() const { return *cellObject; }
    virtual int DataCount() const = 0;
    virtual void ShowContent(RecyclingCell& cell) = 0;
    virtual int SelectionOf(int dataIndex) const = 0;

private:
    int Axis() const { return scrollDirection == Direction::Vertical; }
    int PerLine() const { return std::max(cellCountPerLine, 1); }
    // The sign with which each coordinate grows away from the start corner.
    Vec2 Growth() const { return 1.f - 2.f * CornerOf(startPoint); }
    Vec2 StartPadding() const;
    Vec2 WantedCellSize() const;
    float Pitch() const { return std::max(mCellSize[Axis()] + spacing[Axis()], 1.f); }
    // Between a position (counted from the first element's) and the element that it shows.
    int DataIndexAt(int position) const;
    int PositionOf(int dataIndex) const;
    bool HoldsData(const RecyclingCell& cell) const { return cell.DataIndex >= 0 && cell.DataIndex < DataCount(); }

    // Distances along the scroll axis from the content's start side.
    float LineStart(int positionIndex) const;
    float ActiveHeadEdge() const;
    float ActiveTailEdge() const;
    float CellsHeadEdge() const { return LineStart(mCells.front()->PositionIndex); }
    float CellsTailEdge() const;

    void ResizeContent();
    void OnScrolled();
    void RecyclingCells(float advance);
    void ShiftLines(int lines);
    void FillCells();
    void CreateCell(int index);
    void UpdateCell(RecyclingCell& cell, int index);
    void BindFrom(int firstIndex);
    void MoveCellFirstToLast();
    void MoveCellLastToFirst();

    bool mHasInit = false;
    Vec2 mCellSize{0};
    // `ActiveHeadEdge` when the cells were last brought up to date.
    float mScrollPosition = 0;
    // The breadth that a fitted list, or one of limited cells, last arranged its lines for.
    float mFittedBreadth = 0;
    std::deque<Ref<RecyclingCell>> mCells;
};

// A list or grid of any length that keeps only the cells that cover its view. Derive a class from it, register that,
// and put it on a `CellList`.
template <class T>
class RecyclingList : public RecyclingListBase
{
public:
    // After changing it in place, call `ReloadData` or `UpdateCells`.
    std::vector<T>& CellData() { return mCellData; }
    const std::vector<T>& CellData() const { return mCellData; }
    // Also scrolls back to the start.
    void SetCellData(std::vector<T> data)
    {
        mCellData = std::move(data);
        ReloadData();
    }

    // What cells get in `OnSelectionUpdate`; usually 1 for the chosen element.
    std::function<int(const T&)> IsSelectedFunc;

private:
    int DataCount() const final { return static_cast<int>(mCellData.size()); }
    void ShowContent(RecyclingCell& cell) final
    {
        cell.Get<IRecyclingCell<T>>()->UpdateContent(mCellData[cell.DataIndex]);
    }
    int SelectionOf(int dataIndex) const final { return IsSelectedFunc ? IsSelectedFunc(mCellData[dataIndex]) : 0; }

    std::vector<T> mCellData;
};
} // namespace Recycling
