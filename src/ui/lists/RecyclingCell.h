#pragma once

#include "engine/ui/UiComponent.h"

namespace Recycling
{
// The corner of the content at which position 0 sits.
enum class StartPoint
{
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};
ENUM_NAMES(StartPoint, TopLeft, TopRight, BottomLeft, BottomRight)

// That corner in fractions of a rectangle.
Vec2 CornerOf(StartPoint point);

template <class T>
class IRecyclingCell
{
public:
    // Cells are reused, so this sets every part.
    virtual void UpdateContent(const T& item) = 0;

protected:
    ~IRecyclingCell() = default;
};

// One of the few objects with which a list shows all of its elements.
class RecyclingCell : public UiComponent
{
public:
    static void Describe(Members<RecyclingCell>& m);

    // For a control of the cell's template to call.
    void InvokeCellClick() { OnCellClick(DataIndex); }
    // With what the list's `IsSelectedFunc` says of the element.
    virtual void OnSelectionUpdate(int selected) {}

    float Width() const;
    float Height() const;
    void SetWidth(float width);
    void SetHeight(float height);
    // From the pivot: 0 is the bottom left, then clockwise.
    Vec2 GetCornerAtIndex(int index) const;

    // The sides, from the anchor point. Setting one puts the other coordinate of the position at 0.
    float Left() const { return Sides().Min.x; }
    float Top() const { return Sides().Max.y; }
    float Right() const { return Sides().Max.x; }
    float Bottom() const { return Sides().Min.y; }
    void SetLeft(float x) { MoveSide(0, x - Left()); }
    void SetTop(float y) { MoveSide(1, y - Top()); }
    void SetRight(float x) { MoveSide(0, x - Right()); }
    void SetBottom(float y) { MoveSide(1, y - Bottom()); }

    // Puts that corner of the cell at the position.
    void SetPosition(StartPoint origin, Vec2 position);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetOffsetVertical(float top, float bottom);
    void SetOffsetHorizontal(float left, float right);

    // With the data index.
    Event<int> OnCellClick;
    int PositionIndex = -1;
    // Outside the data while the cell is inactive.
    int DataIndex = -1;

private:
    Rect Sides() const;
    void MoveSide(int axis, float distance);
};

// The usual base of a cell class.
template <class T>
class CellOf : public RecyclingCell, public IRecyclingCell<T>
{
};
} // namespace Recycling
