/*
 * Plays small text scripts against a user interface built from markup and checks what the script
 * prints or how it fails. A test puts its markup on the stage with Show, hands the script to Play
 * and compares the returned string, so output and failure arrive by the same path. Handlers
 * subscribed on the buttons show whether a tap really arrived. The driver belongs to the fixture,
 * which lets a test run several scripts in a row against the same screen.
 */
#include "engine/drive/DriveScript.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "tests/support/UiStage.h"

#include <sstream>

using testing::HasSubstr;

namespace
{
class Driving : public UiStage
{
protected:
    // What the script printed, or why it failed.
    std::string Play(const std::string& script)
    {
        std::istringstream input(script);
        std::ostringstream output;
        try
        {
            DriveScript::Run(mDriver, input, output);
        }
        catch (const DriveError& error)
        {
            // On a failure the message replaces whatever was already printed, so a test sees one
            // or the other. Exceptions of other types pass through and fail the test.
            return error.what();
        }
        return output.str();
    }
};
} // namespace

TEST_F(Driving, TargetsNameWhatIsVisible)
{
    Show(R"(<Column name="Shop">
              <Row name="Cell" repeat="3"><Label literal="Item $number"/><Label name="Price" literal="$number/9 gems"/></Row>
              <Label literal="Item"/><Label literal="Faded" color="clear"/>
            </Column>
            <DrawLayer visible="false"><Label literal="Hidden"/></DrawLayer>)");
    // Indexes count from 0 while $number counts from 1, so Cell[1] is the row that reads "Item 2".
    // A quoted text may be a part, as "2/9 g" is, and may hold a slash, but a label reading
    // exactly "Item" wins over the earlier "Item 1".
    EXPECT_EQ(Play("read Shop/Cell[1]\n\n# A comment\nread Cell[2]/Price\nread \"Item\"\nread Shop/\"2/9 g\""),
              "Item 2 2/9 gems\n3/9 gems\nItem\n2/9 gems\n");
    // In order: inside an invisible layer, drawn in a clear colour, one past the last of three
    // cells, and a path whose nesting is the wrong way round.
    for (const char* target : {"\"Hidden\"", "\"Faded\"", "Cell[3]", "Price/Shop"})
        EXPECT_FALSE(mDriver.IsVisible(target)) << target;
}

TEST_F(Driving, AFailureNamesItsLineAndShowsTheScreen)
{
    Show(R"(<Button name="Go" size="100 50"><Label literal="Start"/></Button>)");
    // The button is centred: 590 + 100/2 = 640 and 335 + 50/2 = 360.
    EXPECT_THAT(Play("wait Go\nwait Nothing 1"),
                testing::AllOf(HasSubstr("line 2"), HasSubstr("Go [590 335 100 50] <Button>")));
    EXPECT_THAT(Play("jump"), HasSubstr("no such command"));
    EXPECT_THAT(Play("tap 10"), HasSubstr("missing"));

    The<Button>("Go").Clicked.Subscribe([] { throw std::runtime_error("broken handler"); });
    // The handler's exception is reported for the tap that caused it, before the next command
    // runs.
    EXPECT_THAT(Play("tap \"Start\"\ntree"), testing::AllOf(HasSubstr("line 1"), HasSubstr("broken handler")));
}

TEST_F(Driving, ATapPrefersTheUncoveredNamesakeAndCannotReachACoveredOne)
{
    // The touchable image lies between the two buttons, so it covers Behind, while Front comes
    // after it and stays reachable.
    Show(R"(<Button name="Behind" at="-300 0" size="100"><Label literal="OK"/></Button><Image touchable="true"/>
            <Button name="Front" size="100"><Label literal="OK"/></Button>)");
    std::string log;
    for (const char* name : {"Behind", "Front"})
        The<Button>(name).Clicked.Subscribe([&log, name] { log += name; });
    // Tapping by text skips the covered label, though it comes first. Tapping Behind by name is no
    // script error, but the click never reaches the button.
    EXPECT_EQ(Play("tap \"OK\"\ntap Behind"), "");
    EXPECT_EQ(log, "Front");
}

TEST_F(Driving, TheWallClockFollowsTheFrames)
{
    EXPECT_EQ(Play("clock 2030-01-31 12:00:00\nseconds 60\nclock +3600"), "");
    // 12:00:00 plus 60 seconds of frames plus 3600 seconds gives 13:01:00. The tolerance leaves
    // room for the real time that passes between the script and this check.
    EXPECT_NEAR((DateTime::UtcNow() - DateTime::Parse("2030-01-31 13:01:00")).TotalSeconds(), 0, 0.01);
}

// As the real window's loop ends: the frame in which the program asks to quit is its last.
TEST_F(Driving, AProgramThatQuitsEndsTheScript)
{
    Show(R"(<Button name="Quit" size="100 50"><Label literal="Quit"/></Button>)");
    The<Button>("Quit").Clicked.Subscribe([] { Application::Instance().Quit(); });
    // Blank lines and comments after the quit are no commands, so the script still ends without an
    // error.
    EXPECT_EQ(Play("tap Quit\n\n# Nothing runs after the quit.\n"), "");
    EXPECT_TRUE(mDriver.HasQuit());
    const int64_t frame = Time::FrameCount();
    // Waiting after the quit passes without running a frame. The tap on the second line is what
    // fails.
    EXPECT_THAT(Play("seconds 1\ntap Quit"), HasSubstr("line 2"));
    EXPECT_EQ(Time::FrameCount(), frame) << "no frame runs after the quit";
}
