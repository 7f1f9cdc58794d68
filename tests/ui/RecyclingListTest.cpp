/*
 * Scrolls, resizes and reloads a list that shows long data through a small pool of cells, and
 * checks which positions the pool holds and where they stand. Make builds a fresh list from markup
 * attributes and fills it with numbered rows; tests then move the content directly or drag it
 * through mDriver. Cells are rebound and laid out as frames run, so a test runs frames between a
 * move and its checks, except where it looks at what a reload does at once. Most expected numbers
 * follow from the pitch, which is the cell size plus the gap.
 */
#include "engine/io/PackedContent.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/UiStage.h"
#include "ui/lists/TextScrollView.h"

using testing::ElementsAre;

namespace
{
class List : public UiStage
{
protected:
    List() { PackedContent::Installed().OpenBuiltIn(); }

    // Replaces any earlier list, so one test can call it several times; references and cells taken
    // from the earlier list must not be used afterwards. Row n reads "#n.", where the dot keeps
    // "#1." from being the beginning of "#10.".
    TextScrollView& Make(std::string_view attributes, int count)
    {
        if (mRoot)
            mRoot->DestroyNow();
        Show(fmt::format(R"(<CellList name="It" component="TextScrollView" cell="template:TextListCell" {}/>)",
                         attributes));
        std::vector<std::string> rows;
        for (int row = 0; row < count; ++row)
            rows.push_back(fmt::format("#{}.", row));
        It().SetCellData(std::move(rows));
        mDriver.RunFrames();
        return It();
    }

    TextScrollView& It() { return The<TextScrollView>("It"); }

    // Gives positions in pool order, not sorted, so comparisons with it also check that the pool
    // runs from the first line to the last.
    std::vector<int> Positions()
    {
        std::vector<int> positions;
        for (const auto& cell : It().CellObjects())
            positions.push_back(cell->PositionIndex);
        return positions;
    }

    // The pool reaches to within a gap of every side of the view.
    bool CoversView(float gap)
    {
        // Grows one rectangle around all the cells, starting from the first, so the pool must not
        // be empty.
        Rect cells = It().CellObjects().front()->GetRect().ScreenRect();
        for (const auto& cell : It().CellObjects())
            cells = {glm::min(cells.Min, cell->GetRect().ScreenRect().Min),
                     glm::max(cells.Max, cell->GetRect().ScreenRect().Max)};
        const Rect view = It().GetRect().ScreenRect();
        // Widens the cells' bounds by the gap and one unit of tolerance on every side. The view
        // lies wholly inside them exactly when cutting the bounds to the view gives the view back.
        return Rect{cells.Min - gap - 1.f, cells.Max + gap + 1.f}.Intersection(view) == view;
    }
};
} // namespace

TEST_F(List, AFlingFromAnyCornerKeepsTheViewCoveredWithABoundedPool)
{
    for (const std::string start : {"top-left", "top-right", "bottom-left", "bottom-right"})
    {
        for (const bool isVertical : {true, false})
        {
            SCOPED_TRACE(start + (isVertical ? " vertical" : " horizontal"));
            // Three cells of 100 with gaps of 10 fill the breadth of 320 exactly, so the first
            // cell's centre lies 110 from the middle of the view on both axes, towards the start
            // corner.
            Make(
                fmt::format(
                    R"(start="{}" direction="{}" size="320" cellSize="100" perLine="3" padding="0" SortTransform="true")",
                    start, isVertical ? "vertical" : "horizontal"),
                3000);
            const Vec2 middle(640, 360);
            // Points from the middle to the start corner, with y growing upwards: "top-left" gives
            // (-1, 1).
            const Vec2 outwards(start.ends_with("left") ? -1 : 1, start.starts_with("top") ? -1 : 1);
            EXPECT_LT(glm::distance(mDriver.Locate(Driver::Text("#0.")), middle + outwards * 110.f), 2);

            mDriver.Press(middle);
            // Pulling towards the start brings later lines into view. The vector of two flags
            // keeps just the axis that scrolls, so a vertical list from the top is dragged
            // straight up by 340.
            mDriver.MoveTo(middle + outwards * Vec2(!isVertical, isVertical) * 340.f);
            mDriver.Release();
            for (int frame = 0; frame < 40; ++frame)
            {
                // Coverage is checked after each frame, because a gap in the middle of the fling
                // would be gone once the list comes to rest.
                mDriver.RunFrames();
                ASSERT_TRUE(CoversView(10));
            }
            // The drag of 340 alone passes three lines of 110 and would leave position 9 in front.
            // Reaching 15, the start of the sixth line, takes the motion after the release.
            EXPECT_GE(Positions().front(), 15);
            // A view of 320 touches at most four lines at a pitch of 110, which makes twelve
            // cells.
            EXPECT_LE(Positions().size(), 12);
            // With SortTransform, sibling indices fall from the first cell to the last, and
            // recycling has to keep that order.
            EXPECT_TRUE(std::ranges::is_sorted(It().CellObjects(), std::greater(),
                                               [](const auto& cell) { return cell->Owner().SiblingIndex(); }));
        }
    }
}

TEST_F(List, LinesAreRecycledBothWaysAndAfterAJump)
{
    // One to a line, 200 high with gaps of 20 in a view 880 high: the fifth line starts at 880, right at the view's
    // end, and is made as well; a sixth would start at 1100.
    UiRect& tall = Make(R"(size="300 880" cellSize="0 200" gap="20" padding="0")", 1000).ContentRectTransform();
    EXPECT_THAT(Positions(), ElementsAre(0, 1, 2, 3, 4));
    tall.SetAnchoredPosition({0, 220});
    mDriver.RunFrames();
    EXPECT_THAT(Positions(), ElementsAre(1, 2, 3, 4, 5));
    tall.SetAnchoredPosition({0, 0});
    mDriver.RunFrames();
    EXPECT_THAT(Positions(), ElementsAre(0, 1, 2, 3, 4));

    UiRect& content = Make(R"(size="300 500" cellSize="0 100" padding="0")", 1000).ContentRectTransform();
    const auto scrollTo = [&](float offset) {
        content.SetAnchoredPosition({0, offset});
        mDriver.RunFrames();
        return Positions();
    };
    // A cell size of 0 across the scroll takes the list's whole breadth.
    EXPECT_EQ(It().CellObjects().front()->Width(), 300);
    EXPECT_THAT(Positions(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(scrollTo(110), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(scrollTo(0), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(scrollTo(55000), ElementsAre(500, 501, 502, 503, 504));
    EXPECT_THAT(scrollTo(54980), ElementsAre(499, 500, 501, 502, 503, 504));

    // This reload also returns the list to its start, from position 499.
    It().ReloadData(true);
    EXPECT_THAT(Positions(), ElementsAre(0, 1, 2, 3, 4));
}

// A long jump walks the lines one at a time, each cell moving on to the far end at every line, so the cell that shows
// the first line is the one that line's turn falls to. Lines of 100 with gaps of 10 start every 110: the view's start
// at 50000 has passed position 453, which spans 49830 to 49930, but not 454, which spans 49940 to 50040, so 454 comes
// first; the gaps count, and 50000 / 100 = 500 would leave them out.
TEST_F(List, ALongJumpWalksEveryLineInBetween)
{
    UiRect& content = Make(R"(size="300 500" cellSize="0 100" gap="10" padding="0")", 1000).ContentRectTransform();
    // Keeps the cells in their first order, where cell n shows position n, so that identity can be
    // compared after the jumps.
    const std::vector<Ref<Recycling::RecyclingCell>> before(It().CellObjects().begin(), It().CellObjects().end());
    ASSERT_EQ(before.size(), 5);
    struct Case
    {
        float Offset;
        std::vector<int> Positions;
    };
    // 55110 and 1210 are whole multiples of 110 and need five lines. 50000 falls within a line and
    // needs six, so it comes last: the remainder by five below holds while the pool walks with
    // five cells.
    const Case cases[] = {
        {55110, {501, 502, 503, 504, 505}}, {1210, {11, 12, 13, 14, 15}}, {50000, {454, 455, 456, 457, 458, 459}}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Offset);
        content.SetAnchoredPosition({0, test.Offset});
        mDriver.RunFrames();
        EXPECT_EQ(Positions(), test.Positions);
        // A pool of five moves a cell on by five positions at a time, so its remainder stays the
        // same: position 501 falls to cell 1, and 454 to cell 4.
        EXPECT_EQ(It().CellObjects().front(), before[test.Positions.front() % before.size()]);
        EXPECT_TRUE(mDriver.IsVisible(Driver::Text(fmt::format("#{}.", test.Positions.front()))));
    }
}

// Reloaded between frames, the list binds its first lines; scrolled straight back to where the view last reported, it
// binds that place again.
TEST_F(List, AReloadScrolledBackToTheLastReportedPlaceBindsThatPlace)
{
    Make(R"(size="300 500" cellSize="0 100" padding="0")", 1000);
    // Normalized position 0 is the end of the list, where the last row is bound.
    It().SetNormalizedPosition(0);
    mDriver.RunFrames();
    ASSERT_EQ(Positions().back(), 999);

    std::vector<std::string> rows;
    for (int row = 0; row < 1000; ++row)
        rows.push_back(fmt::format("#{}.", row));
    It().SetCellData(std::move(rows));
    // No frame has run since the new data came in, so binding the first lines happens within
    // SetCellData itself.
    ASSERT_EQ(Positions().front(), 0);
    // The content is now back where it stood in the last frame, so a list that looked just for a
    // change of place would keep showing the first lines.
    It().SetNormalizedPosition(0);
    mDriver.RunFrames();
    EXPECT_EQ(Positions().back(), 999);
    EXPECT_TRUE(mDriver.IsVisible(Driver::Text("#999.")));
}

TEST_F(List, CellsOutsideTheDataAreHidden)
{
    // PositionDeltaIndex leaves two places empty before the data, so eight rows take ten places
    // and three lines of four: 4 * 200 + 3 * 20 = 860 across and 3 * 200 + 2 * 20 = 640 along.
    Make(R"(size="900 700" cellSize="200" perLine="4" gap="20" padding="0" PositionDeltaIndex="2")", 8);
    const auto shown = [&] {
        return std::ranges::count_if(It().CellObjects(), [](auto& cell) { return cell->Owner().IsActive(); });
    };
    EXPECT_EQ(It().ContentRectTransform().Size(), Vec2(860, 640));
    EXPECT_EQ(shown(), 8);
    // Position and data index differ by the two leading places, so the third cell shows row 0.
    EXPECT_EQ(It().CellObjects()[2]->DataIndex, 0);
    EXPECT_EQ(It().CellObjects().size(), 16) << "the line past the data is made, placed and hidden";
    // Cell 12 opens the fourth line, which starts at 3 * 220 = 660. That is inside the view of
    // 700, so the line exists although no data reaches it.
    EXPECT_FALSE(It().CellObjects()[12]->Owner().IsActive());
    EXPECT_FLOAT_EQ(It().CellObjects()[12]->Top(), -660);

    std::vector<std::string> rows;
    for (int row = 0; row < 20; ++row)
        rows.push_back(fmt::format("#{}.", row));
    It().SetCellData(std::move(rows));
    mDriver.RunFrames();
    EXPECT_EQ(It().CellObjects().size(), 16);
    // Twenty rows fill all sixteen places but the two leading ones, and the pool is not enlarged
    // for that.
    EXPECT_EQ(shown(), 14);
    EXPECT_TRUE(mDriver.IsVisible(Driver::Text("#9.")));
    // Empty data hides the cells that were showing rows.
    It().SetCellData({});
    EXPECT_EQ(shown(), 0);
}

TEST_F(List, AFittedListTakesAsManyCellsALineAsItsBreadthHolds)
{
    // A line holds (900 + 20) / 220 cells, rounded down to 4, so 13 rows take four lines and 4 *
    // 200 + 3 * 20 = 860 each way.
    Make(R"(size="900 700" cellSize="200" fit="true" gap="20" padding="0")", 13);
    EXPECT_EQ(It().ContentRectTransform().Size(), Vec2(860, 860)) << "four a line";
    // A breadth with room over a whole line keeps the line in the middle of the list, at the cells' own pitch.
    It().GetRect().SetSize({1000, 700});
    mDriver.RunFrames(2);
    EXPECT_EQ(It().ContentRectTransform().Size(), Vec2(860, 860)) << "still four a line";
    const float first = mDriver.Locate(Driver::Text("#0.")).x;
    const float last = mDriver.Locate(Driver::Text("#3.")).x;
    // The first and fourth cells of a line stand three pitches of 220 apart, and the middle
    // between them is the screen's middle.
    EXPECT_NEAR(last - first, 660, 0.5f);
    EXPECT_NEAR((first + last) / 2, 640, 0.5f);
    // (1320 + 20) / 220 is just over 6. Six cells span 1300, and 13 rows now take three lines.
    It().GetRect().SetSize({1320, 700});
    mDriver.RunFrames(2);
    EXPECT_EQ(It().ContentRectTransform().Size(), Vec2(1300, 640)) << "six a line, the breadth held exactly";
    EXPECT_TRUE(mDriver.IsVisible(Driver::Text("#12.")));
}

TEST_F(List, CellsOfLimitedBreadthShareANarrowListAndStandInTheMiddleOfABroadOne)
{
    Make(R"(size="1000 500" cellSize="0 100" maxCell="600" gap="10" padding="0")", 8);
    const auto cellSpan = [&] {
        // A change of size needs frames to reach the cells, so the span is measured after two.
        mDriver.RunFrames(2);
        const Rect rect = It().CellObjects().front()->GetRect().ScreenRect();
        return Vec2(rect.Min.x, rect.Max.x);
    };
    // The screen's middle is at 640, and a cell of 600 reaches 300 to either side of it.
    EXPECT_EQ(cellSpan(), Vec2(340, 940)) << "as broad as the limit, in the middle";
    It().GetRect().SetSize({500, 500});
    EXPECT_EQ(cellSpan(), Vec2(390, 890)) << "the whole breadth of a narrower list";
    It().GetRect().SetSize({1200, 500});
    EXPECT_EQ(cellSpan(), Vec2(340, 940)) << "and back in the middle of a broader one";
    EXPECT_TRUE(mDriver.IsVisible(Driver::Text("#4.")));
}

TEST_F(List, AFillingListStretchesTooFewLinesOverItsLengthOnly)
{
    // Two gaps leave 660 of the 700 for three lines, which is 220 each; at 940 it is 900 / 3 =
    // 300.
    Make(R"(size="400 700" cellSize="0 100" fill="true" gap="20" padding="0")", 3);
    EXPECT_EQ(It().CellObjects().front()->GetRect().Size(), Vec2(400, 220)) << "three lines share the length";
    It().GetRect().SetSize({400, 940});
    mDriver.RunFrames(2);
    EXPECT_EQ(It().CellObjects().front()->GetRect().Size(), Vec2(400, 300)) << "and follow a taller list";
    // Nine lines need 9 * 100 + 8 * 20 = 1060, more than the view of 700, so there is no spare
    // length to share.
    Make(R"(size="400 700" cellSize="0 100" fill="true" gap="20" padding="0")", 9);
    EXPECT_EQ(It().CellObjects().front()->GetRect().Size(), Vec2(400, 100)) << "lines that overflow keep their size";
    EXPECT_EQ(It().ContentRectTransform().Size(), Vec2(400, 1060));
}

// A list that holds whole lines shows no strip of a line at either end, whatever its length: the cells take the
// nearest length at which whole lines fit, down to the least one given, and grow where shrinking would pass it.
TEST_F(List, AListOfWholeLinesRestsAtEitherEndWithNoStripOfALine)
{
    const struct
    {
        float Height;
        std::string_view Least;
        float Cell;
    } cases[] = {{392, "64", 71.4f}, {360, "64", 65}, {598, "64", 68.125f}, {360, "0", 82.75f}};
    // The view ends halfway through a gap, so n lines fit when n * (cell + 6) = height - 8 + 3.
    // For 392, five lines give 387 / 5 - 6 = 71.4, as six would give 58.5, below 64. For 360, five
    // give 65; with a least of 0 the cell does not shrink below its 68, and four lines give 82.75.
    for (const auto& [height, least, cell] : cases)
    {
        Make(fmt::format(R"(size="600 {}" cellSize="0 68" gap="6" padding="8" whole="true" least="{}")", height, least),
             40);
        EXPECT_NEAR(It().CellObjects().front()->GetRect().Height(), cell, 0.01f) << height << ' ' << least;
        UiRect& content = It().ContentRectTransform();
        // These are the two resting places: the start, and the furthest offset at which the
        // content still fills the view.
        for (const float offset : {0.f, content.Size().y - height})
        {
            content.SetAnchoredPosition({0, offset});
            mDriver.RunFrames();
            const Rect view = It().GetRect().ScreenRect();
            for (const auto& line : It().CellObjects())
            {
                // Cells past the data are placed as well but not drawn, so they cannot show a
                // strip.
                if (!line->Owner().IsActiveInScene())
                    continue;
                const Rect place = line->GetRect().ScreenRect();
                // Rectangles that do not meet may give a negative height, which counts as nothing
                // shown.
                const float shown = std::max(place.Intersection(view).Height(), 0.f);
                EXPECT_TRUE(shown == 0 || shown >= place.Height() - 0.01f)
                    << height << " at " << offset << ": line " << line->PositionIndex << " shows " << shown;
            }
        }
    }
}

TEST_F(List, AFocusCentresItsElement)
{
    Make(R"(direction="horizontal" size="300" cellSize="300" gap="0" padding="0")", 5);
    // Five cells of 300 in a view of 300 leave 1200 to scroll. Element 2 starts at 600, halfway.
    EXPECT_EQ(It().GetNormalizedPosition(2), 0.5f);
    It().SetFocus(3);
    mDriver.RunFrames();
    EXPECT_EQ(mDriver.Locate(Driver::Text("#3.")), Vec2(640, 360));
}

TEST_F(List, ElementsThatRunAlongTheScrollReadAlongEachRow)
{
    // Eleven in two rows: six along the top, five along the bottom, three columns in view.
    Make(
        R"(direction="horizontal" size="640 420" cellSize="200" perLine="2" gap="20" padding="0" runsAlongScroll="true")",
        11);
    const auto at = [&](int element) { return mDriver.Locate(Driver::Text(fmt::format("#{}.", element))); };
    EXPECT_EQ(at(1) - at(0), Vec2(220, 0));
    EXPECT_EQ(at(2) - at(0), Vec2(440, 0));
    EXPECT_EQ(at(6) - at(0), Vec2(0, 220)) << "the bottom row starts below the first";
    EXPECT_EQ(at(8) - at(6), Vec2(440, 0));
    // Element 10 is the fifth in the bottom row. Focusing it brings the last columns into view, so
    // elements 4 and 5 have cells to be located by.
    It().SetFocus(10);
    mDriver.RunFrames(30);
    EXPECT_TRUE(mDriver.IsVisible(Driver::Text("#10.")));
    EXPECT_EQ(at(10) - at(4), Vec2(0, 220)) << "the last element ends the bottom row, a column short of the top";
    EXPECT_EQ(at(5) - at(4), Vec2(220, 0));
    const auto hidden = std::ranges::count_if(It().CellObjects(), [](auto& cell) { return !cell->Owner().IsActive(); });
    EXPECT_LE(hidden, 1) << "only the place after the last element stays empty";

    // Four fill two rows of two, in order.
    Make(
        R"(direction="horizontal" size="640 420" cellSize="200" perLine="2" gap="20" padding="0" runsAlongScroll="true")",
        4);
    EXPECT_EQ(at(1) - at(0), Vec2(220, 0));
    EXPECT_EQ(at(2) - at(0), Vec2(0, 220));
    EXPECT_EQ(at(3) - at(0), Vec2(220, 220));
}

TEST_F(List, AScrollButtonClicksOnlyBelowSixteenUnitsOfTravel)
{
    std::vector<int> clicks;
    Make(R"(size="300 500" cellSize="0 100")", 50).CellClicked.Subscribe([&](int index) { clicks.push_back(index); });
    // At twice the size of 1280 by 720, two pixels make one unit: 30 pixels are 15 units and still
    // click, while 32 are exactly 16 and do not.
    mDriver.Resize(2560, 1440);
    for (const auto& [text, pixels] : {std::pair{"#1.", 30}, {"#2.", 32}, {"#3.", 200}})
    {
        // Each row is located afresh, as the drag before may have moved the list.
        const Vec2 from = mDriver.Locate(Driver::Text(text));
        mDriver.Drag(from, from - Vec2(0, pixels));
    }
    EXPECT_THAT(clicks, ElementsAre(1));
}

TEST_F(List, ADragOutlivesTheCellThatItBeganOn)
{
    Make(R"(size="300 200" cellSize="0 60")", 5);
    // The pointer is released at the bottom edge of the screen, far outside the view of 200, and
    // the scroll must still learn that the drag has ended.
    mDriver.Drag(mDriver.Locate(Driver::Text("#0.")), {640, 0});
    EXPECT_FALSE(It().Scroll().IsDragging());
}

// Moving back used to take a line that only touched the end of the view, and filling then made it anew.
TEST_F(List, ScrollsThatLandOnALinesEdgeKeepThePoolBounded)
{
    UiRect& content = Make(R"(size="300 1000" cellSize="0 200" gap="20" padding="0")", 100).ContentRectTransform();
    for (int round = 0; round < 6; ++round)
        for (const float offset : {220.f, 150.f, 100.f, 0.f})
        {
            content.SetAnchoredPosition({0, offset});
            mDriver.RunFrames();
            // Moving back past the start must not give a cell a position before the data.
            ASSERT_GE(Positions().front(), 0) << offset;
            ASSERT_TRUE(CoversView(20)) << offset;
        }
    EXPECT_THAT(Positions(), ElementsAre(0, 1, 2, 3, 4, 5));
}
