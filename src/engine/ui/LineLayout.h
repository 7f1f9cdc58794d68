#pragma once

#include "engine/ui/Layout.h"

// Children in a line. Along it each takes its preferred size, and those that grow share what is left; across it,
// those without a fixed size are stretched.
class LineLayout : public Layout
{
public:
    static void Describe(Members<LineLayout>& m);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Arrange(const Rect& area) override;

protected:
    LineLayout(int axis, Vec2 alignment) : Layout(alignment), mAxis(axis) {}

private:
    struct Cell
    {
        UiRect* Item;
        Vec2 Size;
    };

    // The cells with their widths, in that much room inside the padding.
    std::vector<Cell> MeasureWidths(float room) const;
    float Across(UiRect& item, int axis, float room, float preferred) const;
    float Spanned(const std::vector<Cell>& cells, int axis) const;
    void ShareRoom(std::vector<Cell>& cells, float room) const;
    void Squeeze(std::vector<Cell>& cells, float room) const;

    int mAxis;
    bool mStretch = true;
    bool mReverse = false;
    // In a right-to-left interface a row runs from right to left.
    bool mMirrors = false;
};

// From left to right. When it is too narrow, the widest children without a fixed width give way.
class Row : public LineLayout
{
public:
    Row() : LineLayout(0, {0, 0.5f}) {}
};

// From top to bottom.
class Column : public LineLayout
{
public:
    Column() : LineLayout(1, {0.5f, 1}) {}
};
