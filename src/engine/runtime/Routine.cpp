/*
 * Runs coroutines a stretch at a time across frames. RoutineGroup::Start wraps a routine in a
 * shared state, lists it globally and executes it up to its first wait; from then on two frame
 * hooks resume the listed routines that are due. Awaiting either stores a Wait, which ends the
 * stretch, or makes another routine the innermost, linked to its caller through `mCaller`. Ended
 * routines leave the global list only after a pass over it.
 */
#include "engine/runtime/Routine.h"

#include "engine/runtime/Frame.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

// One started routine: a stack of coroutines, of which the innermost is waiting or executing.
struct RoutineState
{
    RoutineState(Routine routine, const Entity* owner) : Outermost(std::move(routine)), Owner(owner)
    {
        Innermost = Outermost->mPromise;
        // The promise keeps this address, so the state must not move while the routine lives.
        Innermost->mState = this;
    }

    // Executes until the next wait or the end.
    void Resume()
    {
        Executing = true;
        Awaited.reset();
        // A nested call suspends its caller without setting `Awaited`, so the loop goes straight
        // on into the callee, and back to the caller once that is done.
        while (Innermost && !Awaited)
        {
            RoutinePromise& promise = *Innermost;
            promise.mFrame.resume();
            if (promise.mFrame.done())
                Innermost = promise.mCaller;
        }
        Executing = false;

        // A nested routine's exception is rethrown in its caller by TakeResult. One that leaves
        // the outermost routine is logged here, so the other routines carry on.
        if (!Innermost)
            Log::Guard("a routine", Owner.Get(), [this] { Outermost->mPromise->RethrowError(); });
        if (!Innermost || Done)
            Stop();
    }

    void Stop()
    {
        Done = true;
        // A coroutine's frame must not be destroyed while it executes. `Done` is set, and Resume
        // or IsDue completes the stop afterwards.
        if (Executing)
            return;
        // Unwinding runs scope guards, which may stop this routine again.
        Awaited.reset();
        if (Outermost)
        {
            // The frame is destroyed at the end of this block, when `Outermost` is already empty,
            // so a nested Stop finds nothing left to destroy.
            const Routine unwound = std::move(*Outermost);
            Outermost.reset();
        }
    }

    bool IsDue(Wait::Moment moment)
    {
        if (Done || Executing || Awaited->ResumesAt != moment)
            return false;
        // A NextFrame wait begun in frame 7 is first due in frame 8.
        if (!Awaited->MayEndThisFrame && WaitingSince == Time::FrameCount())
            return false;
        // The condition lives in the routine, so a stop from inside it must wait until it has returned.
        bool over = false;
        Executing = true;
        try
        {
            over = !Awaited->IsOver || Awaited->IsOver();
        }
        catch (...)
        {
            Log::ReportUncaught("a routine's wait", Owner.Get());
            Done = true;
        }
        Executing = false;
        if (Done)
            Stop();
        return over && !Done;
    }

    std::optional<Routine> Outermost;
    RoutinePromise* Innermost;
    Ref<const Entity> Owner;
    std::optional<Wait> Awaited;
    int64_t WaitingSince = 0;
    bool Executing = false;
    bool Done = false;
};

namespace
{
// In the order of starting.
std::vector<std::shared_ptr<RoutineState>>& Running()
{
    static auto& running = *new std::vector<std::shared_ptr<RoutineState>>;
    return running;
}

// Goes round again after a routine has ended, so that its waiters resume in the same frame.
void ResumeDue(Wait::Moment moment)
{
    constexpr int kMostRounds = 16;
    bool anyEnded = true;
    // A waiter listed before the routine it waits for has already been asked when that one ends,
    // so it needs another round. The limit bounds the frame when routines keep ending.
    for (int round = 0; anyEnded && round < kMostRounds; ++round)
    {
        anyEnded = false;
        for (size_t index = 0, count = Running().size(); index < count; ++index)
        {
            // A copy, because a routine that starts another can make the list reallocate. The
            // count is taken beforehand, so newcomers are first asked in a later round.
            const std::shared_ptr<RoutineState> state = Running()[index];
            if (!state->IsDue(moment))
                continue;
            state->Resume();
            anyEnded |= state->Done;
        }
        anyEnded &= moment == Wait::Moment::Routines;
    }
    std::erase_if(Running(), [](const auto& state) { return state->Done; });
}

const Frame::Hook kRoutines(Frame::Phase::Routines, [] { ResumeDue(Wait::Moment::Routines); });
const Frame::Hook kEndOfFrame(Frame::Phase::EndOfFrame, [] { ResumeDue(Wait::Moment::EndOfFrame); });

// Frame times that add up to the wait exactly must not miss it by a rounding error.
Wait WaitOnClock(double (*clock)(), float seconds)
{
    constexpr double kTolerance = 1e-5;
    return {[clock, end = clock() + seconds - kTolerance] { return clock() >= end; }};
}
} // namespace

Wait NextFrame()
{
    return {};
}

Wait EndOfFrame()
{
    return {.ResumesAt = Wait::Moment::EndOfFrame, .MayEndThisFrame = true};
}

Wait Seconds(float seconds)
{
    return WaitOnClock(Time::PreciseNow, seconds);
}

Wait RealSeconds(float seconds)
{
    return WaitOnClock(Time::PreciseUnscaledNow, seconds);
}

Wait Until(std::function<bool()> condition)
{
    return {.IsOver = std::move(condition), .MayEndThisFrame = true};
}

Wait While(std::function<bool()> condition)
{
    return Until([condition = std::move(condition)] { return !condition(); });
}

bool RoutineHandle::IsDone() const
{
    return !mState || mState->Done;
}

void RoutineHandle::Stop() const
{
    // The copy keeps the state alive if unwinding destroys this handle.
    if (const std::shared_ptr<RoutineState> state = mState)
        state->Stop();
}

void RoutinePromise::RethrowError() const
{
    if (mError)
        std::rethrow_exception(mError);
}

void RoutinePromise::Suspend(Wait wait)
{
    mState->Awaited = std::move(wait);
    mState->WaitingSince = Time::FrameCount();
}

void RoutinePromise::Call(RoutinePromise& callee)
{
    callee.mState = mState;
    callee.mCaller = this;
    mState->Innermost = &callee;
}

RoutineHandle RoutineGroup::Start(Routine routine, const Entity* owner)
{
    const auto state = std::make_shared<RoutineState>(std::move(routine), owner);
    std::erase_if(mRunning, [](const RoutineHandle& handle) { return handle.IsDone(); });
    mRunning.emplace_back(state);
    // Listed before it executes, so that routines it starts come after it in the order.
    Running().push_back(state);
    state->Resume();
    return RoutineHandle(state);
}

void RoutineGroup::StopAll()
{
    // The list is emptied first, since unwinding can run code that uses this group again.
    for (const RoutineHandle& handle : std::exchange(mRunning, {}))
        handle.Stop();
}
