/*
 * Plays pointer input against small UI trees written as XML and checks the events and positions
 * that result. A test shows its tree on the stage, subscribes to the parts it looks up by name,
 * and then taps, drags or scrolls through the driver. Driver positions count y downwards from the
 * top, while a scrolled content's anchored y grows as it moves up.
 */
#include "engine/ui/Button.h"
#include "engine/ui/PointerRelays.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/UiStage.h"

using Pointers = UiStage;

namespace
{
const Vec2 kMiddle(640, 360);

// Ten rows of 100 make content 1000 high in a view of 200, which leaves 800 to scroll. The
// positions expected below follow from that.
constexpr const char* kList = R"(
    <ScrollView name="View" component="Clip" size="200" content="Content">
      <Column name="Content" anchor="top-fill"><Button name="Row$index" repeat="10" height="100"/></Column>
    </ScrollView>)";
} // namespace

TEST_F(Pointers, OnlyAnUncoveredUnlockedButtonTakesATap)
{
    const std::string button = R"(<Button name="It" size="100"><Image touchable="true"/></Button>)";
    // The button lies under the tap in the middle, except in two cases. The Clip shows only a
    // strip 25 to 35 to the side of the middle, so the tap misses. The last button is 20 high and
    // centred 100 away, and reaches the middle only because its rotation stands its length of 300
    // upright.
    const std::pair<std::string, bool> cases[] = {
        {button, true},
        {button + "<Image/>", true},
        {button + R"(<Image touchable="true"/>)", false},
        {button + R"(<InputGroup blocksTouches="false"><Button/></InputGroup>)", true},
        {button + R"(<DrawLayer visible="false"><Button/></DrawLayer>)", true},
        {button + R"(<DrawLayer hits="false"><Button/></DrawLayer>)", true},
        {R"(<DrawLayer order="1">)" + button + "</DrawLayer><Button/>", true},
        {R"(<InputGroup interactable="false"><InputGroup>)" + button + "</InputGroup></InputGroup>", false},
        {R"(<InputGroup interactable="false"><InputGroup ignoreParents="true">)" + button +
             "</InputGroup></InputGroup>",
         true},
        {R"(<Clip size="10" at="30 0">)" + button + "</Clip>", false},
        {R"(<Button name="It" interactable="false"/>)", false},
        {R"(<Button name="It" size="300 20" at="0 100" rotation="90"/>)", true},
    };
    for (const auto& [xml, takesIt] : cases)
    {
        Show(xml);
        int clicks = 0;
        The<Button>("It").Clicked.Subscribe([&] { ++clicks; });
        mDriver.Tap(kMiddle);
        EXPECT_EQ(clicks, takesIt) << xml;
        // Clears the stage, so that the next case finds its own "It" and nothing else covers it.
        mRoot->DestroyNow();
    }
}

TEST_F(Pointers, EventsComeInOrderAndADragOfAnAncestorCancelsTheClick)
{
    Show(R"(<DragRelay name="Outer"><PressRelay name="Inner" size="200"/></DragRelay>)");
    std::string log;
    const auto note = [&](auto& event, const char* word) { event.Subscribe([&log, word] { log += word; }); };
    PressRelay& press = The<PressRelay>("Inner");
    note(press.Entered, "enter ");
    note(press.Down, "down ");
    note(press.Up, "up ");
    note(press.Tapped, "click ");
    note(press.Exited, "exit ");
    note(The<DragRelay>("Outer").MayDrag, "potential ");
    note(The<DragRelay>("Outer").Began, "begin ");
    note(The<DragRelay>("Outer").Ended, "end ");

    // A move of 4 is too short to be a drag, so the press still ends in a click. A move of 50
    // starts the drag on the outer relay, and the inner one then gets its "up" without a click.
    mDriver.Drag(kMiddle, kMiddle + Vec2(4, 0));
    EXPECT_EQ(std::exchange(log, ""), "enter down potential up click exit ");
    mDriver.Drag(kMiddle, kMiddle + Vec2(50, 0));
    EXPECT_EQ(log, "enter down potential begin up end exit ");
}

TEST_F(Pointers, AButtonMayDestroyItsWindowAndLiftingElsewhereIsNoClick)
{
    Show(R"(<Button name="It" size="100"/>)");
    The<Button>("It").Clicked.Subscribe([&] { mRoot->DestroyNow(); });
    // Pressed on the button but released away from it, so the handler must not run and the window
    // must still be there for the tap that follows.
    mDriver.Drag(kMiddle, {10, 10});
    ASSERT_TRUE(mRoot);
    mDriver.Tap("It");
    EXPECT_FALSE(mRoot);
}

TEST_F(Pointers, AGroupKeepsExactlyOneToggleOn)
{
    Show(R"(<Row component="ToggleGroup"><Toggle name="A" size="80" on="true"/><Toggle name="B" size="80"/></Row>)");
    std::string log;
    for (const char* name : {"A", "B"})
        The<Toggle>(name).Changed.Subscribe([&log, name](bool isOn) { log += fmt::format("{}={} ", name, isOn); });

    // Neither a tap nor code can turn off the only toggle that is on, so nothing is reported.
    mDriver.Tap("A");
    The<Toggle>("A").SetOn(false);
    EXPECT_EQ(log, "");
    mDriver.Tap("B");
    // The group still turns B off to keep to one toggle, but neither change is reported.
    The<Toggle>("A").SetOnSilently(true);
    EXPECT_EQ(log, "A=false B=true ");
    EXPECT_FALSE(The<Toggle>("B").IsOn());
}

TEST_F(Pointers, ASliderReportsOnlyChanges)
{
    Show(R"(<Slider name="It" size="200 40" min="1" max="11" wholeNumbers="true"/>)");
    Slider& slider = The<Slider>("It");
    std::vector<float> values;
    slider.Changed.Subscribe([&](float value) { values.push_back(value); });
    // The middle of 1 to 11 is 6. Then 6.2 rounds to 6 and is no change, 99 is clamped to 11, the
    // new range pulls 11 down to 4, and the silent 2 is not reported.
    mDriver.Tap(kMiddle);
    slider.SetValue(6.2f);
    slider.SetValue(99);
    slider.SetRange(1, 4);
    slider.SetValueSilently(2);
    EXPECT_THAT(values, testing::ElementsAre(6, 11, 4));
}

TEST_F(Pointers, AScrollViewFollowsDragsTheWheelAndCode)
{
    Show(kList);
    ScrollView& view = The<ScrollView>("View");
    float reported = -1;
    view.Changed.Subscribe([&](Vec2 position) { reported = position.y; });
    EXPECT_EQ(view.NormalizedPosition().y, 1);

    // 200 of the 800 are scrolled, so the position falls from 1 at the top to 0.75.
    mDriver.Drag(kMiddle, kMiddle - Vec2(0, 200));
    EXPECT_NEAR(reported, 0.75f, 0.01f);
    mDriver.Scroll(kMiddle, 100);
    // The wheel stops at the end, where the view shows 800 to 1000 of the content: rows 8 and 9.
    EXPECT_EQ(reported, 0);
    EXPECT_TRUE(mDriver.IsVisible("Row9"));
    EXPECT_FALSE(mDriver.IsVisible("Row7"));

    view.Content().SetAnchoredPosition({0, 400});
    // A move made by code is noticed when frames run: 400 of 800 is 0.5.
    mDriver.RunFrames();
    EXPECT_EQ(reported, 0.5f);

    view.Content().SetHeight(100);
    mDriver.RunFrames();
    // Content shorter than its view goes back to the view's top edge.
    EXPECT_EQ(PlaceOf("Content"), "540 260 200 100");
}

TEST_F(Pointers, AFlungListCoastsAndAnOverPulledOneSpringsBack)
{
    Show(kList);
    UiRect& content = The<UiRect>("Content");
    mDriver.Press(kMiddle);
    mDriver.MoveTo(kMiddle + Vec2(0, 100));
    // Pulled down from the top, the content does leave its range while it is held, and returns to
    // exactly 0 once released.
    EXPECT_LT(content.AnchoredPosition().y, -20);
    mDriver.Release();
    mDriver.RunSeconds(1);
    EXPECT_EQ(content.AnchoredPosition().y, 0);

    mDriver.Press(kMiddle);
    mDriver.MoveTo(kMiddle - Vec2(0, 150));
    mDriver.Release();
    mDriver.RunSeconds(3);
    // The drag itself covers only 150, so the rest is coasting.
    EXPECT_GT(content.AnchoredPosition().y, 250);
    EXPECT_EQ(The<ScrollView>("View").Velocity(), Vec2(0));
}

TEST_F(Pointers, ASidewaysListHandsAnUpwardDragToTheListAroundIt)
{
    Show(R"(<ScrollView size="200" content="Tall"><UiRect name="Tall" anchor="top-fill" height="900">
              <ScrollView horizontal="true" vertical="false" content="Wide"><UiRect name="Wide" anchor="left-fill" width="900"/></ScrollView>
            </UiRect></ScrollView>)");
    // Mostly upward, so the outer list takes the whole drag, and the inner one does not move even
    // by the 20 sideways.
    mDriver.Drag(kMiddle, kMiddle - Vec2(20, 120));
    EXPECT_NEAR(The<UiRect>("Tall").AnchoredPosition().y, 120, 1);
    EXPECT_EQ(The<UiRect>("Wide").AnchoredPosition().x, 0);
}
