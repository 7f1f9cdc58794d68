/*
 * Loads every template that needs no arguments, walks a popup in a launched game, and drives
 * single UI elements through simulated input. The fixture opens the built-in content before each
 * of its tests, since styles and element templates are looked up there. A test shows a fragment of
 * markup, acts on it through mDriver, and compares the element's own state with what the screen
 * reads. Subscribed callbacks collect events into vectors, so that both their number and their
 * order are checked.
 */
#include "core/text/StringTable.h"
#include "engine/io/Assets.h"
#include "engine/io/Clipboard.h"
#include "engine/io/PackedContent.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Theme.h"
#include "tests/support/UiStage.h"
#include "tools/driver/Launch.h"

namespace
{
class Presets : public UiStage
{
protected:
    Presets() { PackedContent::Installed().OpenBuiltIn(); }
};
} // namespace

TEST(Templates, EveryOneLoads)
{
    PackedContent::Installed().OpenAll();
    StringTable::SetUseAssetBundle(true);
    const std::vector<std::string> names = Assets::Names<Template>();
    // An empty listing would let the loop below pass without loading anything, so one known name
    // is required first.
    ASSERT_THAT(names, testing::Contains("Popup"));
    // Templates that need arguments cannot be built on their own and are skipped.
    for (const std::string& name : names)
        if (const Shared<Template> source = Template::Require(name); !source->NeedsArguments())
            EXPECT_NO_THROW(source->Prototype()) << name;
}

TEST(Gallery, ItsPopupOpensAndCloses)
{
    Launch game;
    game.ShowScene("SampleScene");
    Driver& player = game.Player();
    player.ScrollTo("Mail", Driver::Text("Letter 12"));
    player.Tap(Driver::Text("Open popup"));
    player.Tap("Popup/Close");
    player.WaitUntilGone("Popup");
}

TEST_F(Presets, AnElementsOwnAttributesOutrankItsStyle)
{
    // Both the element and its style could set the look: the size of 40 comes from the attribute,
    // the colour from the style.
    Show(R"(<Label name="It" fontSize="40" style="hint"/>)");
    EXPECT_EQ(The<Label>("It").FontSize(), 40);
    EXPECT_EQ(The<Label>("It").GetColor(), Theme::ColorNamed("muted"));
    EXPECT_THROW(Show(R"(<Label style="fancy"/>)"), AssetError);
}

TEST_F(Presets, ADropDownReportsOnlyANewChoice)
{
    Show(R"(<DropDown name="It" width="200" options="One, Two, Three"/>)");
    DropDown& dropDown = The<DropDown>("It");
    std::vector<int> choices;
    dropDown.Changed.Subscribe([&](int index) { choices.push_back(index); });
    // Option names count from zero, so "Option2" is "Three". Choosing it again closes the list
    // without a report, and so does a tap outside.
    for (const char* option : {"Option2", "Option2", "Outside"})
    {
        mDriver.Tap("It");
        ASSERT_TRUE(dropDown.IsOpen());
        mDriver.Tap(option);
        ASSERT_FALSE(dropDown.IsOpen());
    }
    EXPECT_EQ(mDriver.Read("It"), "Three");
    // -4 is brought up to index 0 and reported; the silent change to 1 is not, which leaves 2 and
    // 0.
    dropDown.SetValue(-4);
    dropDown.SetValueSilently(1);
    EXPECT_THAT(choices, testing::ElementsAre(2, 0));
}

TEST_F(Presets, ADropDownListStaysOnTheScreen)
{
    for (const char* anchor : {"bottom", "top", "center"})
    {
        Show(fmt::format(R"(<DropDown name="It" anchor="{}" options="1, 2, 3, 4, 5, 6, 7, 8, 9, 10"/>)", anchor));
        mDriver.Tap("It");
        const Rect list = Named("It/Overlay/Options").Get<UiRect>()->ScreenRect();
        // The screen is 720 high. The least height of 150 rules out a list that fits merely by
        // collapsing.
        EXPECT_TRUE(list.Min.y >= 0 && list.Max.y <= 720 && list.Height() > 150) << anchor;
        // Each round shows another element named "It", so the old one has to go at once.
        mRoot->DestroyNow();
    }
}

TEST_F(Presets, AnInputEditsWholeCharactersWithinItsLimit)
{
    Show(R"(<Input name="It" width="300" maxLength="6"/>)");
    TextInput& input = The<TextInput>("It");
    std::vector<std::string> ends;
    input.EditEnded.Subscribe([&](std::string text) { ends.push_back(std::move(text)); });
    mDriver.Tap("It");
    mDriver.Type("가나é");
    // Left steps back over "é", so Backspace removes "나" and leaves "가é" with the caret between
    // the two.
    mDriver.PressKey(Key::Left);
    mDriver.PressKey(Key::Backspace);
    // Two of the six characters are taken, so four fit: the line break is dropped, "<b>x" goes in
    // at the caret, and "yz" is cut off. The tag stays plain text.
    Clipboard::SetText("<b>\nxyz");
    mDriver.PressKey(Key::Paste);
    EXPECT_EQ(mDriver.Read("It"), "가<b>xé");
    // A tap outside the field ends the edit, which gives the first entry in ends.
    mDriver.Tap(Vec2(10, 10));
    EXPECT_FALSE(Input::Instance().IsTextInputActive());

    mDriver.Tap("It");
    mDriver.ClearText();
    // Text still being composed is displayed but is not part of the value until it is committed by
    // typing.
    Input::Instance().FeedComposition("하");
    mDriver.RunFrames();
    EXPECT_EQ(mDriver.Read("It"), "하");
    EXPECT_EQ(input.Text(), "");
    mDriver.Type("한");
    mDriver.PressKey(Key::Enter);
    EXPECT_THAT(ends, testing::ElementsAre("가<b>xé", "한"));
}

TEST_F(Presets, ANumberInputTakesDigitsAndKeepsItsCaretInView)
{
    Show(R"(<Input name="It" width="120" wholeNumbers="true"/>)");
    mDriver.Tap("It");
    // The sign, commas, point and letter are dropped. The thirteen digits left test whether the
    // caret stays visible in a field 120 wide.
    mDriver.Type("-1,234,567,890,123.x");
    EXPECT_EQ(The<TextInput>("It").Text(), "1234567890123");
    EXPECT_TRUE(mDriver.IsVisible("Caret"));
}
