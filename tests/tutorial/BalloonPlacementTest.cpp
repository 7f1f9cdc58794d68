/*
 * Checks where a lesson's text balloon goes, first through PlaceBalloon on bare rectangles and
 * then on the running game. The first tests pin exact positions for given frames, a screen and a
 * gap. The later one lays out real steps at three window sizes and checks only relations: no
 * overlap with the frame or the hand, and nothing off the screen.
 */
#include "tutorial/BalloonPlacement.h"
#include "core/state/Lessons.h"
#include "engine/ui/UiRect.h"
#include "tests/support/Rects.h"
#include "tests/support/game/ScreenFixture.h"
#include "tutorial/TutorialManager.h"

namespace
{
// The origin is the bottom left corner and y grows upward, so a larger y is higher on the screen.
constexpr Rect kScreen{{0, 0}, {1280, 720}};
constexpr float kGap = 16;

Rect Box(float x, float y, float width, float height)
{
    return {{x, y}, {x + width, y + height}};
}
} // namespace

TEST(BalloonPlacement, StaysWhereItsStepPutsItUnlessThatCoversAFrameAndThenMovesAsLittleAsItCan)
{
    const Rect balloon = Box(350, 312, 580, 96);
    // Each move ends one gap away from the frame: up to 250 + 80 + 16 = 346, down to 380 - 16 - 96
    // = 268, left to 700 - 16 - 580 = 104. In the last case the balloon clears the list at 568 +
    // 16 = 584 and the hand at 911 - 16 - 580 = 315. Straight above the hand it would start at 655
    // and end at 751, beyond the screen's 720.
    const struct
    {
        const char* Case;
        std::vector<Rect> Frames;
        Rect Expected;
    } cases[] = {
        {"nothing in the way", {Box(1000, 20, 200, 80)}, balloon},
        {"a frame just below it moves it up", {Box(500, 250, 200, 80)}, Box(350, 346, 580, 96)},
        {"a frame just above it moves it down", {Box(500, 380, 200, 80)}, Box(350, 268, 580, 96)},
        {"a wide list to its right sends it to the left", {Box(700, 0, 580, 720)}, Box(104, 312, 580, 96)},
        // The list leaves no room beside it, and the hand none just above it, so it goes above the list further left.
        {"a list with a hand over its corner",
         {Box(476, 16, 784, 552), Box(911, 508, 131, 131)},
         Box(315, 584, 580, 96)},
    };
    for (const auto& [name, frames, expected] : cases)
    {
        const Rect placed = PlaceBalloon(balloon, frames, kScreen, kGap);
        EXPECT_EQ(placed, expected) << name;
        EXPECT_EQ(placed.Size(), balloon.Size()) << name;
        for (const Rect& frame : frames)
            EXPECT_FALSE(Overlaps(placed, frame)) << name;
    }
}

TEST(BalloonPlacement, KeepsToTheScreenAndWhereNothingIsClearKeepsItsPlace)
{
    // The screen's edge needs no gap: 1280 - 580 = 700 and 720 - 96 = 624.
    EXPECT_EQ(PlaceBalloon(Box(1000, 650, 580, 96), {}, kScreen, kGap), Box(700, 624, 580, 96)) << "pulled inside";
    // The band leaves 100 free above and below, but the balloon needs 96 + 16 = 112, so no place
    // is clear and it stays.
    const Rect everything[] = {Box(0, 100, 1280, 520)};
    EXPECT_EQ(PlaceBalloon(Box(350, 312, 580, 96), everything, kScreen, kGap), Box(350, 312, 580, 96));
    // This point lies within the balloon, yet a frame without area does not push it away.
    const Rect empty[] = {Box(640, 360, 0, 0)};
    EXPECT_EQ(PlaceBalloon(Box(350, 312, 580, 96), empty, kScreen, kGap), Box(350, 312, 580, 96)) << "a hidden frame";
}

namespace
{
class LessonBalloon : public ScreenFixture
{
protected:
    static TutorialManager& Lessons() { return *TutorialManager::Instance(); }

    // Of the overlay that steps lay out from their numbers.
    static Rect OnScreen(std::string_view path)
    {
        return Lessons().Owner().Find("New")->FindDeep(path)->Get<UiRect>()->ScreenRect();
    }

    // Lays out a step of a lesson that frames `frame` (centre-origin canvas units) and types a text.
    void ShowStep(Vec3 frame, Vec2 size, Vec3 balloon)
    {
        Lessons().CurrentTutorialTarget = TUTORIAL_TARGET::OPEN_ARENA_1;
        Lessons().SetNewTutorial(true);
        Lessons().SetCurrentStepNew(TUTORIAL_TARGET::OPEN_ARENA_1, balloon, true, std::vector{frame}, std::vector{size},
                                    false, TutorialManager::BallonDirection::Center);
        Lessons().Start(Lessons().CoTextDisplay({90111}, true));
        // The step and its text need frames to run before their rectangles can be measured.
        Player.RunFrames(3);
    }
};
} // namespace

TEST_F(LessonBalloon, NeverCoversItsFrameOrTheHandAndTheHandStaysOnTheScreen)
{
    const struct
    {
        const char* Case;
        Vec3 Frame;
        Vec2 Size;
    } cases[] = {
        {"under-the-balloon", {0, 0, 0}, {300, 120}},
        {"a-band-across-the-middle", {0, 20, 0}, {1200, 200}},
        {"by-the-top-right-corner", {500, 250, 0}, {200, 120}},
        {"by-the-left-edge", {-560, -240, 0}, {124, 124}},
    };
    for (const auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}})
    {
        Player.Resize(width, height);
        for (const auto& [name, frame, size] : cases)
        {
            SCOPED_TRACE(testing::Message() << name << " at " << width << " x " << height);
            ShowStep(frame, size, {0, 0, 0});
            // Read anew for each case, as the overlay's rectangle depends on the window's size.
            const Rect screen = Lessons().Owner().Get<UiRect>()->ScreenRect();
            const Rect balloon = OnScreen("TextBox(Clone)");
            const Rect hand = OnScreen("Glove");
            EXPECT_FALSE(Overlaps(balloon, OnScreen("Highlights/highlight(Clone)")));
            EXPECT_FALSE(Overlaps(balloon, hand));
            EXPECT_TRUE(Inside(balloon, screen));
            EXPECT_TRUE(Inside(hand, screen));
            // The fingertip rests on the frame, not beside its corner, where a neighbour may stand.
            const Rect framed = OnScreen("Highlights/highlight(Clone)");
            constexpr float kInside = 10;
            // Shrinks the frame by 10 on each side, so a hand that touches only its outermost edge
            // fails; a frame 100 wide leaves 80 to hit.
            EXPECT_TRUE(Overlaps(hand, Rect{framed.Min + Vec2(kInside), framed.Max - Vec2(kInside)}));
            Shot(std::string("lesson-balloon-") + name);
            // Ends this step before the next is laid out, since OnScreen finds objects by name and
            // could otherwise meet those of an earlier case.
            Lessons().CleanUp();
        }
    }
}
