/*
 * Checks the power-save overlay in two settings: over a small screen with a single toggle, where
 * it is switched on by hand, and over the title, where it comes by itself after an idle delay. The
 * toggle shows whether taps get through, and the global volume shows whether the game is silenced.
 * The overlay is a single shared instance, reached through its static accessor in both fixtures.
 */
#include "core/app/GameInstance.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Toggle.h"
#include "shell/settings/PowerSaveModeCanvas.h"
#include "tests/support/game/JourneyFixture.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
class PowerSave : public ScreenFixture
{
protected:
    PowerSave()
    {
        Show(R"(<Toggle name="Probe" literal="Probe"/>)");
        Overlay().PowerSaveMode(true);
        Player.RunFrames();
    }

    static PowerSaveModeCanvas& Overlay() { return *PowerSaveModeCanvas::Instance(); }

    // A straight drag up the middle of the screen, as a share of its height.
    void DragUp(float share)
    {
        // The drag starts a fifth of the way up, and y grows upwards. On a screen 1000 high, a
        // share of 0.6 runs from 200 to 800.
        const float height = static_cast<float>(Screen::Instance().Height());
        const Vec2 from{Screen::Instance().Width() / 2.f, height * 0.2f};
        Player.Drag(from, from + Vec2(0, height * share));
        Player.RunFrames();
    }
};
} // namespace

TEST_F(PowerSave, ItSilencesTheGameAndHoldsBackTapsUntilALongDrag)
{
    EXPECT_EQ(AudioDevice::GlobalVolume(), 0);
    Shot("power-save");
    Player.Tap(Player.Locate("Probe"));
    EXPECT_FALSE(The<Toggle>("Probe").IsOn());

    DragUp(0.3f);
    EXPECT_TRUE(PowerSaveModeCanvas::IsEnabled());
    // A drag that is too short leaves the mode on, and the lock returns to its full size.
    EXPECT_EQ(Named("Centre/Lock").LocalScale(), Vec3(1));

    DragUp(0.6f);
    EXPECT_FALSE(PowerSaveModeCanvas::IsEnabled());
    EXPECT_EQ(AudioDevice::GlobalVolume(), 1);
    Player.Tap("Probe");
    EXPECT_TRUE(The<Toggle>("Probe").IsOn());
}

TEST_F(PowerSave, TheIdleDelayFollowsTheOption)
{
    using enum PowerSaveDuration;
    for (const auto& [duration, seconds] : {std::pair{Off, -1.f}, {Min1, 60.f}, {Min5, 300.f}})
    {
        Overlay().SetDuration(duration);
        EXPECT_EQ(Overlay().IdleDelay(), seconds);
    }
}

namespace
{
class IdlePowerSave : public JourneyFixture
{
protected:
    IdlePowerSave()
    {
        PowerSaveModeCanvas::ComesWhenIdle = true;
        Player.WaitUntil(GameInstance::IsInitialized, "the start-up");
        Player.Wait("AgreementPopup/Accept");
    }

    // A touch where nothing answers it.
    void TouchTheBackground() { Player.Tap(Vec2(4, 4)); }
};
} // namespace

TEST_F(IdlePowerSave, ItComesOnceNobodyHasTouchedTheScreenForTheChosenDelay)
{
    PowerSaveModeCanvas& overlay = *PowerSaveModeCanvas::Instance();
    overlay.SetDuration(PowerSaveDuration::Min1);
    TouchTheBackground();
    // The two waits add up to 100 seconds, more than the chosen 60, but the touch between them
    // restarts the count. Eleven seconds later 61 have passed since that touch, and the overlay
    // comes.
    Player.RunSeconds(50);
    TouchTheBackground();
    Player.RunSeconds(50);
    EXPECT_FALSE(PowerSaveModeCanvas::IsEnabled());
    Player.RunSeconds(11);
    EXPECT_TRUE(PowerSaveModeCanvas::IsEnabled());
    EXPECT_EQ(AudioDevice::GlobalVolume(), 0);
    TouchTheBackground();
    EXPECT_TRUE(PowerSaveModeCanvas::IsEnabled());

    overlay.PowerSaveMode(false);
    overlay.SetDuration(PowerSaveDuration::Off);
    Player.RunSeconds(400);
    EXPECT_FALSE(PowerSaveModeCanvas::IsEnabled());
    // The title waited beneath it.
    EXPECT_TRUE(Player.IsVisible("AgreementPopup/Accept"));
}
