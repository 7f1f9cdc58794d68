/*
 * Taps real screen positions in a running game to check which window hears them while others open,
 * close, animate or are destroyed. The fixture puts one button on the root and one on a panel, and
 * each heard tap is added to mTaps, so a single string shows both what was heard and in what
 * order. Blocks that last for an animation are checked at both ends: held while it plays, and
 * released when it finishes, is stopped or loses its object.
 */
#include "core/app/GameInstance.h"
#include "core/storage/GameSaveData.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "tests/support/game/ScreenFixture.h"
#include "ui/popups/PopupManager.h"
#include "ui/window/SimpleWindow.h"
#include "ui/window/UIAnimation.h"
#include "ui/window/WindowManager.h"

namespace
{
// A root with a button, and a panel with a button where the general popup's buttons are not.
class WindowTaps : public ScreenFixture
{
protected:
    WindowTaps()
    {
        Show(R"(<Button name="OnRoot" literal="Root" anchor="bottom-left" margin="40"/>)");
        mPanel = Template::FromText("Bag", R"(<Panel component="SimplePanel" literal="Bag">
                                                <Button name="OnPanel" literal="Panel" anchor="bottom-right" margin="40"/>
                                              </Panel>)")
                     ->Instantiate<SimplePanel>(Stage);
        // The name is captured by value, because the loop variable is gone by the time a tap
        // arrives.
        for (const char* button : {"OnRoot", "OnPanel"})
            The<Button>(button).Clicked.Subscribe([this, button] { mTaps += std::string(button) + " "; });
    }

    // Taps where the button was first seen, covered or not, as a finger would.
    void TapWhere(const std::string& button)
    {
        // The place is looked up on the first call and reused later, so that first call must come
        // while the button can be located.
        if (!mPlaces.contains(button))
            mPlaces[button] = Player.Locate(button);
        Player.Tap(mPlaces[button]);
        Player.RunFrames();
    }

    // The root counts too, so 1 means that nothing is open over it.
    static int WindowCount() { return WindowManager::Instance()->WindowBaseCount(); }

    Ref<SimplePanel> mPanel;
    std::string mTaps;
    std::map<std::string, Vec2> mPlaces;
};
} // namespace

TEST_F(WindowTaps, OnlyTheTopWindowHearsATapAndBackClosesOneAtATime)
{
    TapWhere("OnRoot");
    mPanel->Open();
    Player.RunFrames();
    // The panel now covers the root, so this second tap adds nothing to mTaps.
    TapWhere("OnRoot");
    TapWhere("OnPanel");
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(mTaps, "OnRoot OnPanel ");

    const WindowResult<bool> answer = PopupManager::Instance()->Open().SetSampleYesNo(3004, "Leave?").AsyncResult();
    // Gives the opening animation time to end, so that the next tap tests the popup itself and not
    // the block of its animation.
    Player.RunSeconds(0.3f);
    TapWhere("OnPanel");
    EXPECT_EQ(mTaps, "OnRoot OnPanel ") << "a tap behind the popup was heard";
    Player.Tap("GeneralPopup/Yes");
    // The tap that follows proves something only while the popup is still closing, so the block is
    // confirmed first.
    ASSERT_TRUE(WindowManager::Instance()->IsBlocked()) << "the popup has already faded out";
    TapWhere("OnPanel");
    EXPECT_EQ(mTaps, "OnRoot OnPanel ") << "a tap during the popup's \"Out\" was heard";
    Player.RunSeconds(0.3f);
    EXPECT_TRUE(answer.Value());

    PopupManager::Instance()->Open().SetSampleYesNo(3004, "Again?");
    Player.RunSeconds(0.3f);
    // The first Back closes the popup and leaves the root and the panel, a count of 2; the second
    // closes the panel.
    Player.Back();
    Player.RunSeconds(0.3f);
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_TRUE(Player.IsVisible("OnPanel"));
    Player.Back();
    Player.RunSeconds(0.3f);
    EXPECT_EQ(WindowCount(), 1);
    TapWhere("OnRoot");
    EXPECT_EQ(mTaps, "OnRoot OnPanel OnRoot ");
}

TEST_F(WindowTaps, ARestartInMidCloseReturnsToACleanLogo)
{
    mPanel->Open();
    PopupManager::Instance()->Open().SetSampleYesNo(3004, "Restart?");
    Player.RunSeconds(0.3f);
    // Yes starts the closing animation, and the restart comes while its block is still held. No
    // frames are run in between that could finish it.
    Player.Tap("GeneralPopup/Yes");
    EXPECT_TRUE(WindowManager::Instance()->IsBlocked());

    GameInstance::Get()->Restart();
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Scenes::Active().Name(), "LogoScene");
    EXPECT_FALSE(WindowManager::Instance()->IsBlocked());
    // Neither the popup nor the panel may still be counted after the restart.
    EXPECT_LE(WindowCount(), 1);
    EXPECT_FALSE(Player.IsVisible("GeneralPopup") || Player.IsVisible("OnPanel") || Player.IsVisible("OnRoot"));
    EXPECT_FALSE(GameInstance::IsInSceneTransition());
}

TEST_F(WindowTaps, AStoppedOrDestroyedAnimationReleasesItsBlock)
{
    const auto animated = [&] {
        return Template::FromText("Animated", R"(<Group component="Animator" clips="Popup"/>)")->Instantiate(Stage);
    };
    const Ref<Object> stopped = animated();
    // The last argument asks for input to be blocked while the clip plays. The handle is checked
    // as well, since stopping a routine that did not start would prove nothing.
    const RoutineHandle playing = InterfaceExtensionMethods::PlayUIAnimation(*stopped->Get<Animator>(), "In", true);
    ASSERT_TRUE(playing && WindowManager::Instance()->IsBlocked());
    playing.Stop();
    Player.RunFrames();
    EXPECT_FALSE(WindowManager::Instance()->IsBlocked());

    const Ref<Object> destroyed = animated();
    // Here nobody stops the routine: the animator goes away in mid-clip, and the block has to end
    // with it.
    InterfaceExtensionMethods::PlayUIAnimation(*destroyed->Get<Animator>(), "Out", true);
    destroyed->Destroy();
    Player.RunFrames(2);
    EXPECT_FALSE(WindowManager::Instance()->IsBlocked());
    // A heard tap shows that input really reaches the root again, beyond what the flag says.
    TapWhere("OnRoot");
    EXPECT_EQ(mTaps, "OnRoot ");
}

TEST_F(WindowTaps, AFocusGainWithoutALossCountsPlayTimeOnce)
{
    GameInstance& root = *GameInstance::Get();
    root.FocusCheckEnabled = true;
    root.StartPlaytimeChecker();
    // Two gains without a loss, along with a second start of the checker, are the ways in which
    // two counters could come to run side by side; ten seconds would then count as twenty.
    Lifecycle::SendFocus(true);
    Lifecycle::SendFocus(true);
    root.StartPlaytimeChecker();
    Player.RunSeconds(0.5f);
    const auto before = GameInstance::GameSave().LastPlayTimeInSecs;
    Player.RunSeconds(10);
    EXPECT_NEAR(GameInstance::GameSave().LastPlayTimeInSecs - before, 10, 1);

    Lifecycle::SendFocus(false);
    // Read after the loss of focus, so time added by the loss itself is not taken for counting
    // during the pause.
    const auto paused = GameInstance::GameSave().LastPlayTimeInSecs;
    Player.RunSeconds(3);
    EXPECT_EQ(GameInstance::GameSave().LastPlayTimeInSecs, paused);
}
