/*
 * Builds small interfaces from XML on a test stage and checks where their rectangles land. Show
 * makes the objects, The finds a component by its object's name, and PlaceOf gives a rectangle as
 * "left top width height" in screen pixels, counted from the top-left corner. Sizes in the XML are
 * units of a canvas whose reference size is 1280 by 720, so they equal pixels until a test resizes
 * the screen.
 */
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "tests/support/UiStage.h"

using UiLayout = UiStage;

TEST_F(UiLayout, AttributesPlaceARectangle)
{
    // The tag is left open so that a case can add attributes of its own before closing it.
    const std::string row = R"(<Row anchor="top-left" size="300 100" )";
    const std::string square = R"(<UiRect size="50"/>)";
    // The y of "at" points up: 360 - 25 - 20 = 315. A width of 640 capped at 100 stays centred on
    // 960, so it starts at 910. Growing children share the room by weight: of 300, the first would
    // get 300 / 5 = 60, below its minimum, so it takes 200 and the others split 100 as 1 to 3,
    // which gives 25. An inactive child takes no room. The first grid fits three columns, 3 * 50 +
    // 2 * 10 = 170, so its fifth cell is the second of the second row.
    const std::pair<std::string, const char*> cases[] = {
        {R"(<UiRect name="It"/>)", "0 0 1280 720"},
        {R"(<UiRect name="It" size="100 50" at="10 20"/>)", "600 315 100 50"},
        {R"(<UiRect name="It" anchor="bottom-right" size="100 50" margin="8"/>)", "1172 662 100 50"},
        {R"(<UiRect name="It" anchor="top-fill" height="70" margin="1 2 3 4"/>)", "1 2 1276 70"},
        {R"(<UiRect name="It" anchor="0.5 0 1 0.5" maxWidth="100"/>)", "910 360 100 360"},
        {row + R"(gap="10" padding="5">)" + square + R"(<UiRect name="It" grow="1"/></Row>)", "65 5 230 90"},
        {row + R"(align="bottom-right"><UiRect name="It" size="50"/><UiRect active="false" size="50"/></Row>)",
         "250 50 50 50"},
        {row + R"(><UiRect grow="1" minWidth="200"/><UiRect name="It" grow="1"/><UiRect grow="3"/></Row>)",
         "200 0 25 100"},
        {row + R"(><UiRect name="It" grow="1" width="40"/><UiRect anchor="fill"/></Row>)", "0 0 40 100"},
        {row + R"(reverse="true"><UiRect name="It" size="20"/>)" + square + "</Row>", "50 40 20 20"},
        {R"(<Column name="It" anchor="top-left" gap="10" padding="5">)" + square + "<UiRect>" + square +
             "</UiRect></Column>",
         "0 0 60 120"},
        {R"(<Column anchor="top-left" size="100 200">)" + square +
             R"(<UiRect name="It" grow="1" margin="10"/></Column>)",
         "10 60 80 130"},
        {R"(<Grid anchor="top-left" width="170" gap="10"><UiRect repeat="4" size="50"/><UiRect name="It"/></Grid>)",
         "60 60 50 50"},
        {R"(<Grid name="It" anchor="top-left" columns="2" cell="30 20"><UiRect repeat="5"/></Grid>)", "0 0 60 60"},
    };
    for (const auto& [xml, place] : cases)
    {
        Show(xml);
        EXPECT_EQ(PlaceOf("It"), place) << xml;
    }
}

TEST_F(UiLayout, TheCanvasKeepsTheReferenceSizeInViewAndClearOfNotches)
{
    Show(R"(<UiRect name="Safe" component="SafeArea" anchor="fill"/>)");
    mDriver.Resize(1024, 768);
    // The smaller ratio sets the scale: 1024 / 1280 = 0.8 against 768 / 720, so the canvas is 768
    // / 0.8 = 960 high.
    EXPECT_EQ(The<UiRect>("Safe").Size(), Vec2(1280, 960));

    Screen::Instance().SetSafeInsets(90, 0, 30, 0);
    mDriver.Resize(2400, 1080);
    // Now the height decides, 1080 / 720 = 1.5 against 2400 / 1280 = 1.875.
    EXPECT_EQ(mRoot->Get<DrawLayer>()->ScaleFactor(), 1.5f);
    // Insets are in pixels, not canvas units: 2400 - 90 - 30 = 2280.
    EXPECT_EQ(PlaceOf("Safe"), "90 0 2280 1080");
}

TEST_F(UiLayout, SizesAreCurrentWithoutAFrameAndAnIdleFrameLaysNothingOut)
{
    Show(
        R"(<Column name="Box" width="200"><Row><UiRect size="50 10"/><Label name="Text" literal="Hi"/></Row></Column>)");
    const float oneLine = The<UiRect>("Box").Height();
    The<Label>("Text").SetText("Far too many words to stay on a single line");
    // Asking for the height is enough to lay out the new text; no frame has run since it was set.
    EXPECT_GT(The<UiRect>("Box").Height(), 2 * oneLine);
    // The square keeps 50 of the column's 200, and the text wraps in the rest.
    EXPECT_FLOAT_EQ(The<UiRect>("Text").Width(), 150);

    // Settles whatever is still pending, so that the count taken next can grow only through idle
    // frames.
    mDriver.RunFrames();
    const auto arranged = UiRect::ArrangeCount();
    mDriver.RunFrames(3);
    EXPECT_EQ(UiRect::ArrangeCount(), arranged);
}

TEST_F(UiLayout, ReparentingKeepsTheLayoutOrThePlaceOnScreen)
{
    Show(
        R"(<UiRect name="A" anchor="top-left" size="200"><UiRect name="It" anchor="top-left" at="10 -10" size="20"/></UiRect>
            <UiRect name="B" anchor="top-right" size="400"/>)");
    Named("It").SetParent(Named("B"));
    // The offset from the anchor is kept: B starts at 1280 - 400 = 880, and 10 more is 890.
    EXPECT_EQ(PlaceOf("It"), "890 10 20 20");
    Named("It").SetParent(Named("A"), true);
    EXPECT_EQ(PlaceOf("It"), "890 10 20 20");
    // Keeping the place rewrites the offset instead, now measured from A's top-left corner.
    EXPECT_EQ(The<UiRect>("It").AnchoredPosition(), Vec2(890, -10));
}

TEST_F(UiLayout, CopiedAnchorsAndOffsetsCoverTheOriginal)
{
    Show(R"(<UiRect name="A" anchor="left-fill" width="100" margin="10 20 30 40"/><UiRect name="B" margin="5"/>)");
    UiRect& a = The<UiRect>("A");
    The<UiRect>("B").SetAnchors(a.AnchorMin(), a.AnchorMax());
    The<UiRect>("B").SetOffsets(a.OffsetMin(), a.OffsetMax());
    // The height is 720 - 20 - 40 = 660; B's own margin of 5 is replaced.
    EXPECT_EQ(PlaceOf("B"), "10 20 100 660");
}

TEST_F(UiLayout, AWindowMadeAsARootTakesItsPlaceWhenNested)
{
    mDriver.Resize(2560, 1440);
    Show("");
    // Instantiated without a parent, the draw layer starts out as a root and is nested only
    // afterwards.
    const Ref<Object> window =
        Template::FromText("w", R"(<DrawLayer anchor="fill"><UiRect name="It" size="100"/></DrawLayer>)")
            ->Instantiate();
    window->SetParent(mRoot);
    // The screen is twice the reference size, so 100 units are 200 pixels and the left edge is
    // 1280 - 100 = 1180.
    EXPECT_EQ(PlaceOf("It"), "1180 620 200 200");
}

TEST_F(UiLayout, AMirroredRowAndItsTextRunFromTheRightInARightToLeftInterface)
{
    Show(
        R"(<UiRect anchor="fill"><Row anchor="top-left" size="300 100" mirrors="true"><UiRect name="First" size="50"/>)"
        R"(<Label name="Text" literal="Marina" mirrors="true" align="left" grow="1"/></Row>)"
        R"(<Grid name="Grid" anchor="bottom-left" mirrors="true" columns="2" cell="50 10"><UiRect name="Cell"/>)"
        R"(<Label/></Grid></UiRect>)");
    const auto cellX = [&] { return The<UiRect>("Cell").ScreenRect().Min.x - The<UiRect>("Grid").ScreenRect().Min.x; };
    EXPECT_EQ(cellX(), 0);
    const auto textLeft = [&] {
        return The<Label>("Text").CaretAt(0).Position.x - The<UiRect>("Text").LocalRect().Min.x;
    };
    EXPECT_EQ(PlaceOf("First"), "0 25 50 50");
    EXPECT_NEAR(textLeft(), 0, 0.5f);

    ShapedText::SetInterfaceRightToLeft(true);
    Label::RefreshAll(nullptr);
    // Mirrored, the first child ends at the row's right edge: 300 - 50 = 250.
    EXPECT_EQ(PlaceOf("First"), "250 25 50 50");
    EXPECT_GT(textLeft(), 100) << "a Latin name stands against the right edge";
    EXPECT_EQ(cellX(), 50) << "the grid's first cell is on the right";

    // The direction is shared by the whole process, so it is put back for the tests that follow.
    ShapedText::SetInterfaceRightToLeft(false);
    Label::RefreshAll(nullptr);
    EXPECT_EQ(PlaceOf("First"), "0 25 50 50");
}
