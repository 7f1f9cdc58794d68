/*
 * Checks what is drawn over the screens: toasts, sliding banners, transitions, tooltips, the
 * request blocker and the console. A test triggers an overlay, lets simulated time pass and looks
 * at which named elements are visible, so the lengths of the waits are part of what is tested.
 * Several tests start a second overlay while the first is still up, to see which one gives way and
 * whether anything is left behind.
 */
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/io/KeyValueStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "tests/support/game/ScreenFixture.h"
#include "ui/overlays/GlobalSlidingCanvas.h"
#include "ui/overlays/ScreenTransitionManager.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupLanguage.h"
#include "ui/popups/PopupManager.h"
#include "ui/tooltips/ToolTipBase.h"

using Overlays = ScreenFixture;

TEST_F(Overlays, ANewToastGetsItsFullTimeAndFadesInRealTime)
{
    ToastManager::Show("First");
    Player.RunSeconds(2.5f);
    ToastManager::Show("Your team is empty.");
    Shot("toast");
    // This is 3.3 seconds after the first toast and 0.8 after the second. A toast that took over
    // the first one's remaining time could be gone by now.
    Player.RunSeconds(0.8f);
    // Stops scaled time while the toast is up. A fade that counted in scaled time would never
    // finish, and the toast would still be active after the 2 seconds below.
    Time::SetScale(0);
    EXPECT_EQ(Player.Read("Toast"), "Your team is empty.");
    Player.RunSeconds(2);
    EXPECT_FALSE(Named("Toast").IsActive());
}

TEST_F(Overlays, BannersTakeTurnsAndAHintShowsOnceADay)
{
    // A stored value that is no date must not block the hint, which is still expected below.
    KeyValueStore::Instance().SetString(" PlayGuidePossibleArmor", "no date");
    // Stores 1000 powder through UpdateItem, after which the golden armor hint is expected.
    const auto storePowder = [] {
        const auto powder = MakeShared<ItemData>();
        powder->ProtoID = ProtoData::SystemItemProto::MAGICPOWDER_DEFENSE;
        powder->Count = 1000;
        DataManager::UserData()->AvailableSouls.clear();
        DataManager::UserData()->UpdateItem(powder->ID, powder);
    };
    const std::string hint = Driver::Text("golden armor");
    GlobalSlidingCanvas::Instance()->QueueChatMessage("Welcome", Color::White());
    storePowder();
    // The second store on the same day must not queue another hint. If it did, a banner could
    // still be visible at the end of the 3.5 seconds below.
    storePowder();

    // Welcome was queued before the hint, so it slides first and the hint has to wait for its
    // turn.
    Player.Wait(Driver::Text("Welcome"), 1);
    Player.Wait(hint, 3.2f);
    Shot("banner");
    Player.RunSeconds(3.5f);
    EXPECT_FALSE(Player.IsVisible("Banner"));

    // A day later the same store brings the hint back within the same session, so the limit goes
    // by the date and not by the run of the game.
    WallClock::Advance(TimeSpan::FromDays(1));
    storePowder();
    Player.Wait(hint, 1);
}

TEST_F(Overlays, TheLanguagePopupOffersEveryLanguageByItsOwnNameAndSpeaksItAtOnce)
{
    const auto popup = Make<PopupLanguage>("GameLanguageSelectPopup");
    popup->Open();
    Player.RunSeconds(0.5f);
    EXPECT_EQ(LocalizationBase::Language(), SupportedLanguage::EN) << "preselected";
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
    {
        // The name of a language has the text ID 1000000 plus its enum value, so value 2 is looked
        // up as 1000002.
        Player.Tap(Driver::Text(StringTable::GetString(1000000 + static_cast<int>(language))));
        Player.RunFrames();
        EXPECT_EQ(LocalizationBase::Language(), language);
        // The expected label is fetched for the language by name, not for the current one, so a
        // switch that failed would show here.
        EXPECT_EQ(Player.Read("GameLanguageSelectPopup/Confirm"), StringTable::GetString(1, language));
    }
    Shot("language-popup-portuguese");
}

TEST_F(Overlays, BannersWaitWhileAResultIsShown)
{
    const auto result = Make<PopupLanguage>("GameLanguageSelectPopup");
    // The flag is set on the popup object itself, so the language popup can play the part of the
    // result window.
    result->HoldsBanners = true;
    result->Open();
    GlobalSlidingCanvas::Instance()->QueueChatMessage("Welcome", Color::White());
    // Welcome appears within 1 second when nothing holds it, as an earlier test requires, so 2
    // seconds without it show that it is held.
    Player.RunSeconds(2);
    Shot("banner-waits-for-result");
    EXPECT_FALSE(Player.IsVisible(Driver::Text("Welcome")));
    Player.Tap("GameLanguageSelectPopup/Confirm");
    Player.Wait(Driver::Text("Welcome"), 1.5f);

    // A banner already sliding leaves when such a window opens over it, and comes again once it has closed.
    result->Open();
    // Time for the banner to slide out from under the window.
    Player.RunSeconds(0.3f);
    Shot("banner-leaves-for-result");
    EXPECT_FALSE(Player.IsVisible("Banner"));
    Player.Tap("GameLanguageSelectPopup/Confirm");
    // The message was queued once, so its return shows that a banner cut short goes back to
    // waiting and isn't dropped.
    Player.Wait(Driver::Text("Welcome"), 1.5f);
}

TEST_F(Overlays, AToastStandsClearOfThePopupOnTop)
{
    // Shows a toast, runs the frames that lay it out and returns its centre on the screen.
    const auto place = [this](std::string text) {
        ToastManager::Show(std::move(text));
        Player.RunFrames();
        return The<UiRect>("Toast").ScreenRect().Center();
    };
    const Vec2 home = place("Alone");
    // One short popup and one tall one. The loop below starts at 1, so 1 line adds nothing and 9
    // lines add eight.
    for (const int lines : {1, 9})
    {
        std::string text = "Pick a way to sign in.";
        for (int line = 1; line < lines; ++line)
            text += "\nAnd another line.";
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, text);
        ToastManager::Show("You turned on notifications.");
        Player.RunFrames();
        Shot(fmt::format("toast-beside-popup-{}", lines));
        const Rect frame = The<UiRect>("GeneralPopup/Frame").ScreenRect();
        EXPECT_TRUE(frame.Intersection(The<UiRect>("Toast").ScreenRect()).IsEmpty()) << lines;
        Player.Tap("GeneralPopup/Yes");
        // Lets the popup finish closing, or the next toast would still have to keep clear of it.
        Player.RunSeconds(0.5f);
    }
    // The same text as for home gives a toast of the same size, so the centres can be compared
    // exactly.
    EXPECT_EQ(place("Alone"), home) << "Without a popup it keeps its place.";
}

TEST_F(Overlays, ATransitionThatIsInterruptedLeavesNoPicture)
{
    ScreenTransitionManager::Instance()->ShowTransitionEffect(1);
    Player.RunFrames(3);
    EXPECT_TRUE(Named("Still").IsActive());
    const Ref<Object> before = Show(R"(<Box anchor="fill" color="blue"/>)");
    Shot("transition-before");
    // Starts a second transition while the first, of 1 second, is only a few frames old.
    ScreenTransitionManager::Instance()->ShowTransitionEffectBoss(1);
    before->Destroy();
    Shot("transition");
    // The first still has to go at once, while the manager goes on running for the boss
    // transition.
    EXPECT_FALSE(Named("Still").IsActive());
    EXPECT_TRUE(ScreenTransitionManager::IsRunning());
    Player.RunSeconds(1);
    EXPECT_FALSE(ScreenTransitionManager::IsRunning() || Named("BossStill").IsActive());
}

TEST_F(Overlays, NoFrameOfATransitionShowsBothScreens)
{
    const Ref<Object> before = Show(R"(<Box anchor="fill" color="#2040ff"/>)");
    Player.Screenshot(); // The game draws each frame, and the still is of the last one drawn.
    ScreenTransitionManager::Instance()->ShowTransitionEffect(1);
    Player.RunFrames(2);
    // The screens are swapped while the transition runs, so the old colour can come only from the
    // still.
    before->Destroy();
    Show(R"(<Box anchor="fill" color="#ff4020"/>)");

    // Whether at least a tenth of the screen is in the colour of each screen.
    const auto shows = [](const Bitmap& frame) {
        // Multiplying the count by 10 avoids a division: of 1000 pixels, 100 are enough.
        const auto share = [&](auto isOfScreen) {
            return std::ranges::count_if(frame.Pixels(), isOfScreen) * 10 >= std::ssize(frame.Pixels());
        };
        // The margin of 60 leaves blends out. The old screen has red 32 and blue 255, the new one
        // the reverse, and an even mix of the two counts for neither.
        return std::pair{share([](Pixel pixel) { return pixel.B > pixel.R + 60; }),
                         share([](Pixel pixel) { return pixel.R > pixel.B + 60; })};
    };
    int framesOfBefore = 0, framesOfAfter = 0;
    for (int frame = 0; ScreenTransitionManager::IsRunning(); ++frame)
    {
        const Bitmap picture = Player.Screenshot();
        const auto [isBefore, isAfter] = shows(picture);
        EXPECT_FALSE(isBefore && isAfter) << "frame " << frame;
        framesOfBefore += isBefore;
        framesOfAfter += isAfter;
        // Saves one picture from the middle when SCREENSHOTS names a folder. An unset variable
        // gives null and skips it.
        if (const char* folder = std::getenv("SCREENSHOTS"); folder && frame == 20)
            picture.SavePng(std::filesystem::path(folder) / "transition-midway.png");
        Player.RunFrames(1);
    }
    // Without these counts, a transition that showed neither colour would pass the loop.
    EXPECT_GT(framesOfBefore, 5);
    EXPECT_GT(framesOfAfter, 5);
    EXPECT_TRUE(shows(Player.Screenshot()).second);
}

TEST_F(Overlays, ATooltipShowsTowardsTheMiddleWhileItsElementIsHeld)
{
    Show(
        R"(<Button name="Quick" component="StringTooltip" TitleIndex="3004" DescriptionIndex="700051" anchor="top-right" margin="90"/>
            <Button name="Slow" component="StringTooltip" TitleIndex="3337" DescriptionIndex="700051" mLongPress="true"
                    anchor="bottom-left" margin="90"/>)");
    // Looks the tooltip up again on each call, as it comes and goes during the test. The result is
    // null while none is shown.
    const auto view = [] { return Named("ToolTips").GetInChildren<ToolTipBase>(); };

    Player.Press(Player.Locate("Quick"));
    Shot("tooltip");
    // The button sits at the top right, so the tooltip opens to its left: its right edge meets the
    // button's left edge, and their tops line up.
    EXPECT_NEAR(view()->RectTrans().ScreenRect().Max.x, The<UiRect>("Quick").ScreenRect().Min.x, 1);
    EXPECT_NEAR(view()->RectTrans().ScreenRect().Max.y, The<UiRect>("Quick").ScreenRect().Max.y, 1);
    Player.Release();
    EXPECT_FALSE(view());

    Player.Press(Player.Locate("Slow"));
    Player.RunSeconds(0.8f);
    // With mLongPress nothing shows after 0.8 seconds of holding, but the tooltip is there after
    // 1.2.
    EXPECT_FALSE(view());
    Player.RunSeconds(0.4f);
    EXPECT_NEAR(view()->RectTrans().ScreenRect().Min.x, The<UiRect>("Slow").ScreenRect().Max.x, 1);
    // The press is never released here, so the tooltip has to notice that its element is gone.
    Named("Slow").Destroy();
    Player.RunFrames();
    EXPECT_FALSE(view());
}

TEST_F(Overlays, TheBlockerShowsItselfOnlyDuringALongWait)
{
    NetworkManager::Instance().BlockerRequest(true);
    // A short request must pass without a spinner, which may appear only later in the wait.
    Player.RunSeconds(0.3f);
    EXPECT_FALSE(Player.IsVisible("Spinner"));
    Player.Wait("Spinner", 1);
    Shot("blocker");
}

TEST_F(Overlays, TheConsoleIsHiddenUntilEnabled)
{
    // Logged before the console is enabled, so the console has to show earlier lines too.
    Log::Info("A line to look for");
    EXPECT_FALSE(Player.IsVisible("ShowLog"));
    GameInstance::EnableConsoleGUI(true);
    Player.Tap("ShowLog");
    Player.Wait(Driver::Text("A line to look for"), 1);
    Shot("console");
}
