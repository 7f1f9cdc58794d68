/*
 * Builds small interfaces from inline markup, works them with a simulated player and checks the
 * events, looks and sizes that come out. Where the order of events matters, handlers append to a
 * local list or string that is compared as a whole at the end, so an extra event fails the test as
 * surely as a lost one. Animations and holds are stepped by frames or seconds, while the download
 * is waited for by condition.
 */
#include "devserver/Server.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Assets.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "tests/support/game/ScreenFixture.h"
#include "ui/controls/CycleButton.h"
#include "ui/controls/HoldButtons.h"
#include "ui/controls/TabGroup.h"
#include "ui/images/ImageLoading.h"
#include "ui/widgets/Grayscale.h"

using Controls = ScreenFixture;
using testing::ElementsAre;
using testing::Pair;

TEST_F(Controls, OnlyAPlayersChoiceOfAnotherTabIsReported)
{
    Show(R"(<Tabs name="Pages" component="TabGroup" width="600" highlightedBtnRectTr="Frame" isAutoSize="true">
              <Tab repeat="3" name="Tab$index" literal="Page $number"/>
              <Box name="Frame" anchor="center" style="selected" color="white" radius="9"/>
            </Tabs>)");
    TabGroup& tabs = The<TabGroup>("Pages");
    std::vector<std::pair<int, int>> changes;
    // Pairs the current index at the time of the event with the reported one. Pair(0, 2) therefore
    // also shows that CurrentIndex still names the old tab while handlers run.
    tabs.OnTab.Subscribe([&](int index) { changes.emplace_back(tabs.CurrentIndex, index); });

    // Neither this index nor the tap on Tab0 adds an entry, and the first entry starts from tab 0.
    tabs.SelectTab(-5);
    Player.Tap("Tab0");
    Player.Tap("Tab2");
    // Moves from 2 back to 0 unreported. The next entry is Pair(0, 1) and not Pair(2, 1), which
    // proves the move.
    tabs.SelectTabWithoutCallback(0);
    tabs.SelectTabNotCurrent(1);
    Shot("tabs");
    tabs.InteractableTab(2);
    Player.Tap("Tab2");
    EXPECT_THAT(changes, ElementsAre(Pair(0, 2), Pair(0, 1)));
    EXPECT_TRUE(tabs[1]->IsOn() && !tabs[0]->IsOn());
    // Tab 1 is the middle one of three, so the frame around it lies within one unit of Root's
    // origin.
    EXPECT_LT(glm::distance(The<UiRect>("Root").ScreenToLocal(Named("Pages/Frame").Position()), Vec2(0)), 1);
    EXPECT_EQ(The<UiRect>("Pages/Frame").Size(), tabs[1]->GetRect().Size());
}

TEST_F(Controls, AHeldButtonRepeatsAndALongPressIsNoTap)
{
    Show(
        R"(<Row><Button name="Plus" component="UtilButton"/><Button name="Soul" component="LongPress" longPressTime="0.5"/></Row>)");
    std::string events;
    The<UtilButton>("Plus").whilePointerPressed.Subscribe([&] { events += "repeat "; });
    The<UtilButton>("Plus").onPointerUp.Subscribe([&] { events += "up "; });
    The<LongPress>("Soul").onClick.Subscribe([&] { events += "tap "; });
    The<LongPress>("Soul").onLongPress.Subscribe([&] { events += "long "; });

    // A hold of 1.1 seconds gives two repeats and then the release.
    Player.Hold(Player.Locate("Plus"), 1.1f);
    Player.Tap("Soul");
    // Longer than the longPressTime of 0.5, so it counts as a long press, and letting go adds no
    // tap. The extra second afterwards gives a late event time to show up.
    Player.Hold(Player.Locate("Soul"), 0.7f);
    Player.RunSeconds(1);
    EXPECT_EQ(events, "repeat repeat up tap long ");
}

TEST_F(Controls, ACycleButtonRaisesTheEventOfTheStateThatItLeaves)
{
    Show(R"x(<Group component="TabGroup" name="Modes" mToggles="A, B">
              <Tab name="A" active="false"/><Tab name="B" active="false"/>
              <Icon name="Mode" component="Button CycleButton" targetImage=".">
                <Set member="states"><Item image="ui_play" clickedEvent="SelectTab(0)"/><Item image="ui_pause" clickedEvent="SelectTab(1)"/></Set>
              </Icon>
            </Group>)x");
    // The first tap leaves the play state: it runs SelectTab(0) and shows the pause picture. The
    // second leaves pause, runs SelectTab(1) and wraps round to play.
    for (const auto& [index, sprite] : {std::pair{0, "ui_pause"}, {1, "ui_play"}})
    {
        Player.Tap("Mode");
        EXPECT_EQ(The<TabGroup>("Modes").CurrentIndex, index);
        EXPECT_EQ(The<Image>("Mode").GetSprite()->Name, sprite);
    }
}

TEST_F(Controls, GreyingTwiceStillRestoresTheLook)
{
    Show(R"(<Box name="Glow" material="Additive" component="Grayscale" targetImages="." Grayscale.alpha="51"/>)");
    Image& glow = The<Image>("Glow");
    // If greying an already grey image saved its look again, the restore below would bring back
    // the grey material and the faded alpha.
    glow.Get<Grayscale>()->Set(true);
    EXPECT_EQ(glow.Material, UiMaterial::Grayscale);
    // The markup gives alpha as a byte: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(glow.Alpha(), 0.2f);
    glow.Get<Grayscale>()->SetEnabled(false);
    EXPECT_EQ(glow.Material, UiMaterial::Additive);
    EXPECT_EQ(glow.Alpha(), 1);
}

TEST_F(Controls, FittersFollowTheScreen)
{
    Player.Resize(2400, 1080);
    Screen::Instance().SetSafeInsets(0, 0, 150, 0);
    Show(R"(<Group name="Cover" component="SubCanvasExpendScaler"/>
            <Group name="Clear" component="SafeAreaWithNotch" multiply="Minus" size="10" at="5 7"/>
            <Group name="Wide" component="FitOnConstantWidth" size="600 10"/>)");
    // 1280 by 576 has the same shape as the 2400 by 1080 screen.
    EXPECT_EQ(The<UiRect>("Cover").Size(), Vec2(1280, 576));
    // The inset moves x by 100, from 5 to -95, and leaves y at 7.
    EXPECT_EQ(The<UiRect>("Clear").AnchoredPosition(), Vec2(-95, 7));
    EXPECT_EQ(Named("Wide").LocalScale().x, 0.5f);
}

TEST_F(Controls, APictureFadesInUnlessItsDownloadFails)
{
    using namespace InterfaceExtensionMethods;
    Show(R"(<Icon name="Flag"/>)");
    const Ref<Image> flag = The<Image>("Flag");
    const RoutineHandle load = LoadImageAsync(flag, flag, "nation", Assets::Named("nation")->Names<Sprite>().front());
    Player.RunFrames(4);
    // An alpha strictly between 0 and 1 catches the fade under way, with the sprite already set.
    EXPECT_TRUE(flag->GetSprite() && flag->Alpha() > 0 && flag->Alpha() < 1);
    Player.RunSeconds(0.25f);
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(flag->Alpha(), 1);

    // The address leads to an HTML page, which can't become a picture. The first load left alpha
    // at 1, so the 0 below comes from this attempt.
    const RoutineHandle download = LoadImageAsyncFromURL(flag, flag, Game.Server().Url() + "/asset/pages/guide.html");
    Player.WaitUntil([&] { return download.IsDone(); }, "the download");
    EXPECT_EQ(flag->Alpha(), 0);
}
