/*
 * Runs coroutines on a component and checks when each resumes, ends or is unwound. The actor's
 * coroutines append to one shared list of notes, which the fixture empties as it reads it, so each
 * expectation sees just what was added since the last reading. A test starts routines, runs frames
 * through the helpers and compares the notes in order, because the order itself is what most of
 * the timing rules come down to.
 */
#include "engine/runtime/Log.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"
#include "tests/support/Frames.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
std::vector<std::string> sNotes;

struct Gate
{
    // Awaiting a shared object comes down to asking this until it answers true.
    bool IsDone() const { return Open; }
    bool Open = false;
};

struct Actor : Component
{
    Routine CoNoteAfter(Wait wait, std::string note)
    {
        // Runs at the normal end and equally when the frame is destroyed during the wait, so "left
        // x" with no "x" before it means that the routine was unwound.
        const ScopeGuard guard([note] { sNotes.push_back("left " + note); });
        co_await wait;
        sNotes.push_back(note);
    }

    Routine CoStopAllAndGoOn()
    {
        co_await NextFrame();
        // This stops the very routine that calls it, so its frame has to survive until the next
        // co_await, from which it is not resumed.
        StopAllRoutines();
        sNotes.push_back("went on");
        co_await NextFrame();
        sNotes.push_back("never");
    }

    Routine CoDestroyOwner()
    {
        Owner().DestroyNow();
        // The destroyed object must stay readable until the routine that destroyed it reaches its
        // next wait.
        sNotes.push_back(Owner().Name());
        co_await NextFrame();
        sNotes.push_back("never");
    }

    RoutineOf<int> CoAnswer(bool fail)
    {
        co_await NextFrame();
        if (fail)
            throw std::runtime_error("no answer");
        co_return 42;
    }

    // An exception in the awaited routine comes out of this co_await, so no note is added when it
    // fails.
    Routine CoAsk(bool fail) { sNotes.push_back(std::to_string(co_await CoAnswer(fail))); }

    Routine CoAwaitOther()
    {
        // Gives the test time to set Other, which it does after this routine has started.
        co_await NextFrame();
        co_await Other;
        sNotes.push_back("waiter");
    }

    Routine CoPass(Shared<Gate> gate)
    {
        co_await gate;
        sNotes.push_back("passed");
    }

    RoutineHandle Other;
};

class Routines : public testing::Test
{
protected:
    static std::vector<std::string> Notes() { return std::exchange(sNotes, {}); }

    Ref<Actor> mActor = Object::Create("Stage")->Add<Actor>();
};
} // namespace

TEST_F(Routines, EachWaitFollowsItsOwnClock)
{
    Time::SetScale(0);
    mActor->Start(mActor->CoNoteAfter(Seconds(0.5f), "scaled"));
    mActor->Start(mActor->CoNoteAfter(RealSeconds(0.5f), "real"));
    mActor->Start(mActor->CoNoteAfter(EndOfFrame(), "end"));
    mActor->Start(mActor->CoNoteAfter(NextFrame(), "frame"));

    // The real wait ends in the fifteenth frame, which fits frames of 1/30 s: 14/30 is about 0.47
    // s and 15/30 is 0.5 s. "end" was started before "frame" but resumes after it.
    RunFrames(14);
    EXPECT_THAT(Notes(), ElementsAre("frame", "left frame", "end", "left end"));
    RunFrames();
    EXPECT_THAT(Notes(), ElementsAre("real", "left real"));
    EXPECT_EQ(Time::SmoothDelta(), 0);

    // At five times the speed three frames are 3 * 5/30 = 0.5 s of scaled time.
    Time::SetScale(5);
    RunFrames(3);
    EXPECT_THAT(Notes(), ElementsAre("scaled", "left scaled"));
}

TEST_F(Routines, OneThatStopsItselfGoesOnToItsNextWait)
{
    const RoutineHandle handle = mActor->Start(mActor->CoStopAllAndGoOn());
    mActor->Start(mActor->CoNoteAfter(Seconds(1), "other"));
    RunSeconds(2);

    // "left other" comes first because stopping unwinds the waiting routine within the call.
    EXPECT_THAT(Notes(), ElementsAre("left other", "went on"));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(Routines, DisablingKeepsThemButDeactivatingAndDestroyingUnwindThem)
{
    mActor->Start(mActor->CoNoteAfter(NextFrame(), "disabled"));
    mActor->SetEnabled(false);
    RunFrames();
    EXPECT_THAT(Notes(), ElementsAre("disabled", "left disabled"));

    mActor->Start(mActor->CoNoteAfter(NextFrame(), "deactivated"));
    mActor->Owner().SetActive(false);
    // An inactive object starts nothing: the handle is false and the body never begins, so not
    // even its guard leaves a note.
    EXPECT_FALSE(mActor->Start(mActor->CoNoteAfter(NextFrame(), "unstarted")));
    EXPECT_THAT(Notes(), ElementsAre("left deactivated"));

    mActor->Owner().SetActive(true);
    mActor->Start(mActor->CoNoteAfter(Seconds(1), "destroyed"));
    mActor->Owner().Destroy();
    RunSeconds(2);
    EXPECT_THAT(Notes(), ElementsAre("left destroyed"));
    EXPECT_THROW(mActor->IsEnabled(), std::logic_error);
}

TEST_F(Routines, OneMayDestroyItsOwnObject)
{
    mActor->Start(mActor->CoDestroyOwner());
    RunFrames(2);
    EXPECT_THAT(Notes(), ElementsAre("Stage"));
}

TEST_F(Routines, AnExceptionEndsOnlyItsRoutineAndNamesTheObject)
{
    const RoutineHandle failing = mActor->Start(mActor->CoAsk(true));
    mActor->Start(mActor->CoAsk(false));
    RunFrames();

    EXPECT_THAT(Notes(), ElementsAre("42"));
    EXPECT_TRUE(failing.IsDone());
    EXPECT_THAT(Log::TakeUncaught(), ElementsAre(testing::AllOf(HasSubstr("no answer"), HasSubstr("Stage"))));
}

TEST_F(Routines, AWaiterResumesInTheFrameInWhichTheOtherEnds)
{
    mActor->Start(mActor->CoAwaitOther());
    mActor->Other = mActor->Start(mActor->CoNoteAfter(Seconds(0.1f), "other"));
    RunFrames(3);
    EXPECT_THAT(Notes(), ElementsAre("other", "left other", "waiter"));
}

TEST_F(Routines, AHandleIsAwaitedUntilItIsDone)
{
    const auto gate = MakeShared<Gate>();
    mActor->Start(mActor->CoPass(gate));
    RunFrames(5);
    EXPECT_THAT(Notes(), IsEmpty());

    gate->Open = true;
    // With the gate already open this one passes inside Start, while the first waits for the next
    // frame to look again.
    mActor->Start(mActor->CoPass(gate));
    EXPECT_THAT(Notes(), ElementsAre("passed"));
    RunFrames();
    EXPECT_THAT(Notes(), ElementsAre("passed"));
}
