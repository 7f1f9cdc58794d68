#pragma once

#include "engine/ui/Layout.h"

// Children in equal cells, row by row from the top left.
class Grid : public Layout
{
public:
    static void Describe(Members<Grid>& m);

    Grid() : Layout({0.5f, 1}) {}

    // 0 on an axis takes the largest child's size; with a number of columns, a width of 0 shares out the grid's.
    void SetCellSize(Vec2 size);
    // 0 stands for as many as fit.
    void SetColumns(int columns);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Arrange(const Rect& area) override;

private:
    struct Plan
    {
        Vec2 Cell;
        int Columns;
        Vec2 Size;
    };

    Plan PlanFor(const std::vector<UiRect*>& items, std::optional<float> width) const;

    Vec2 mCellSize{0};
    int mColumns = 0;
    // In a right-to-left interface its rows run from right to left.
    bool mMirrors = false;
};
