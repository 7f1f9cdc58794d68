/*
 * Plays the first story battle with the lesson that runs over it, by touches and drags on the
 * screen. The battle clock, the camera zoom and the drag events are taken over for the lesson, and
 * the tests check that they are given back after the right drag, a skip or a restart. They share
 * one path: the stage starts, its story is skipped, and touches carry the lesson to the drag step,
 * where an order is tried or the lesson is broken off. A battle time read while the lesson holds
 * the clock is the base for seeing whether the battle runs again.
 */
#include "battle/time/BattleTimeManager.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/runtime/Time.h"
#include "tests/support/game/BattleSceneFixture.h"
#include "tutorial/TutorialManager.h"

namespace
{
// Steps count from 0, so this is the fourth. A wrong drag must leave the lesson exactly here, and
// the right one must take it past.
constexpr int kDragLesson = 3;
// Pixels from the top left: the first soul's portrait, bare ground, and an enemy at the start of the first wave.
constexpr Vec2 kFirstSoul{190, 625};
constexpr Vec2 kGround{640, 470};
constexpr Vec2 kEnemy{905, 400};
constexpr Vec2 kAnywhere{640, 300};

class OpeningBattle : public BattleSceneFixture
{
protected:
    // Static, so that the lambdas of the waits can call it without capturing the fixture.
    static TutorialManager& Lesson() { return *TutorialManager::Instance(); }

    // Returns as soon as the lesson runs, which can be before its first words show, so a test that
    // needs those words waits for them itself.
    void StartTheLesson()
    {
        StartStage(BattleManager::kFirstStoryStage);
        Player.Tap("OpeningPanel/\"Skip\"");
        Player.Tap("PopupStory/Skip");
        Player.WaitUntil([] { return Lesson().IsTutorialRunning(); }, "the lesson", 60);
    }

    // Touches until the lesson reaches the step.
    void TouchUntil(int step)
    {
        // The condition does the touching: each time it is asked it looks at the step first and
        // taps only if the step is not reached, so no touch too many lands on the step that is
        // wanted. With >= a step that was passed between two looks still ends the wait.
        Player.WaitUntil(
            [&] {
                if (Lesson().CurrentStep() >= step)
                    return true;
                Player.Tap(kAnywhere);
                return false;
            },
            "the step", 120);
    }

    // The step's number changes before its words are there, so both are waited for. The second
    // after that lets the step settle before a test drags, skips or cleans up.
    void WaitForTheDrag()
    {
        TouchUntil(kDragLesson);
        Player.Wait("\"Drag from one of your souls\"", 10);
        Player.RunSeconds(1);
    }
};
} // namespace

TEST_F(OpeningBattle, TheBattleWaitsAWrongDragRepeatsTheLessonAndAnOrderMovesOn)
{
    StartTheLesson();
    Player.Wait("\"Keeper, wake up!\"", 10);
    const float battleTime = Battle().BattleTime;
    // A lookup with at throws where there is no entry, so a record that is not written yet fails
    // the test here too.
    EXPECT_EQ(DataManager::UserData()->TutorialComplete->at(TUTORIAL_TARGET::BATTLE), 1) << "recorded as it starts";

    WaitForTheDrag();
    Shot("opening-drag-lesson");
    // Exact equality holds for these floats only because a paused clock is not advanced at all,
    // not even by a frame.
    EXPECT_EQ(Battle().BattleTime, battleTime) << "paused while the texts show";
    EXPECT_TRUE(BattleCameraAnimator::Instance()->LockCameraZoom);

    Player.Drag(kFirstSoul, kGround);
    Player.Wait("\"Not quite.\"", 5);
    Shot("opening-wrong-drag");
    EXPECT_EQ(Lesson().CurrentStep(), kDragLesson);

    // Time for the step to get from its answer to the wrong drag back to waiting for the next one.
    Player.RunSeconds(3);
    Player.Drag(kFirstSoul, kEnemy);
    Player.WaitUntil([] { return Lesson().CurrentStep() > kDragLesson; }, "the next step", 5);
    // The zoom and the drag event go back when the step is passed, not when the lesson ends: the
    // touches below still have the remaining words to get through.
    EXPECT_FALSE(BattleCameraAnimator::Instance()->LockCameraZoom);
    EXPECT_FALSE(Lesson().onEndDrag.HasSubscribers());

    Player.WaitUntil(
        [&] {
            Player.Tap(kAnywhere);
            return !Lesson().IsTutorialRunning();
        },
        "the end of the lesson", 120);
    Player.RunSeconds(2);
    // Two seconds of play must add more than one to the clock, which leaves room for a slow start
    // after the pause.
    EXPECT_GT(Battle().BattleTime, battleTime + 1);
}

// A text that waits for a touch says so once it is typed out; the drag lesson's words, which wait for the drag, do not.
TEST_F(OpeningBattle, AWordThatWaitsForATouchShowsItsCueOnceTypedOut)
{
    StartTheLesson();
    constexpr std::string_view kCue = "Tutorials/BATTLE/0/TextBox/Next";
    Player.Wait("Tutorials/BATTLE/0/TextBox", 10);
    // Asked as soon as the box is there, since any pause before this would let the typing finish
    // and the cue come up.
    EXPECT_FALSE(Player.IsVisible(kCue)) << "while the words are typed";
    Player.Wait(kCue, 10);
    Shot("opening-continue-cue");
    WaitForTheDrag();
    EXPECT_FALSE(Player.IsVisible("Tutorials/BATTLE/4/TextBox/Next"));
}

// The drag step is the place to skip from, as the lesson then holds the clock, the zoom and the
// drag events all at once.
TEST_F(OpeningBattle, ASkipInTheDragLessonLetsTheBattleRunAndGivesBackTheCameraAndTheDrags)
{
    StartTheLesson();
    WaitForTheDrag();
    const float battleTime = Battle().BattleTime;

    Player.Tap("TutorialOverlay/SkipButton");
    Player.Wait("GeneralPopup/\"Skip this tutorial?\"", 5);
    Shot("opening-skip");
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntil([] { return !Lesson().IsTutorialRunning(); }, "the skip", 5);

    // The clock keeps the lesson as a holder; a hold left behind would keep the battle still with
    // no lesson left to release it.
    EXPECT_FALSE(BattleTimeManager::Instance()->ContainsRefernce(&Lesson()));
    EXPECT_FALSE(BattleCameraAnimator::Instance()->LockCameraZoom);
    EXPECT_FALSE(Lesson().onBeginDrag.HasSubscribers());
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/Dimmer"));
    Player.RunSeconds(2);
    EXPECT_GT(Battle().BattleTime, battleTime + 1);
}

TEST_F(OpeningBattle, ASkipTappedAgainAsTheFirstIsAnsweredAsksNothingMore)
{
    StartTheLesson();
    Player.Wait("\"Keeper, wake up!\"", 10);
    // The place is kept because the second touch has to land on that point whatever lies over the
    // button by then.
    const Vec2 skip = Player.Locate("TutorialOverlay/SkipButton");
    Player.Tap(skip);
    Player.Wait("GeneralPopup/\"Skip this tutorial?\"", 5);
    Player.Tap("GeneralPopup/Yes");
    // As the question closes, the button is still there.
    Player.Tap(skip);
    Player.RunSeconds(1);
    if (Player.IsVisible("GeneralPopup/No"))
    {
        // This records the failure without ending the test. Answering No then closes the second
        // question, so that it does not stand in the way of what follows.
        ADD_FAILURE() << "the question is asked again";
        Player.Tap("GeneralPopup/No");
    }
    Player.WaitUntil([] { return !Lesson().IsTutorialRunning(); }, "the skip", 5);
    const float battleTime = Battle().BattleTime;
    Player.RunSeconds(2);
    EXPECT_GT(Battle().BattleTime, battleTime + 1);
}

// A restart stops the lesson and gives back what it took over; the battle, fought again, brings the lesson back from
// its start, and once that run is skipped the lesson stays done.
TEST_F(OpeningBattle, ARestartInTheDragLessonUndoesItAndTheBattleFoughtAgainTakesTheLessonUpOnce)
{
    StartTheLesson();
    WaitForTheDrag();
    // What a restart does.
    Lesson().CleanUp();
    EXPECT_FALSE(BattleCameraAnimator::Instance()->LockCameraZoom);
    EXPECT_FALSE(Lesson().onDrag.HasSubscribers());
    EXPECT_FALSE(BattleTimeManager::Instance()->ContainsRefernce(&Lesson()));
    EXPECT_FALSE(Player.IsVisible("TutorialOverlay/Dimmer"));

    StartStage(BattleManager::kFirstStoryStage);
    SkipStory();
    // The first run recorded the lesson as it started, yet a lesson that was stopped halfway has
    // to come back, so the record alone must not keep it away.
    Player.WaitUntil([] { return Lesson().IsTutorialRunning(); }, "the lesson again", 60);
    Player.Wait("\"Keeper, wake up!\"", 10);
    EXPECT_EQ(Lesson().CurrentStep(), 0);

    Player.Tap("TutorialOverlay/SkipButton");
    Player.Wait("GeneralPopup/\"Skip this tutorial?\"", 5);
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntil([] { return !Lesson().IsTutorialRunning(); }, "the skip", 5);
    StartStage(BattleManager::kFirstStoryStage);
    SkipStory();
    WaitForWave(0);
    // That something does not start cannot be waited for, so the battle is given until its first
    // wave and three seconds more, in which a late lesson would show.
    Player.RunSeconds(3);
    EXPECT_FALSE(Lesson().IsTutorialRunning());
}
