#pragma once

#include "engine/runtime/Ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

// What a routine waits for. Besides these, a routine can `co_await`:
//  - a handle, or a pointer to one: anything with `bool IsDone() const`. A complete or null one continues at once.
//  - another routine, which then runs as part of it, stops with it, and passes on its result or exception.
struct Wait
{
    enum class Moment
    {
        Routines,
        EndOfFrame
    };

    // Asked once a frame; empty means at the first chance.
    std::function<bool()> IsOver;
    Moment ResumesAt = Moment::Routines;
    // Otherwise it lasts at least until the next frame.
    bool MayEndThisFrame = false;
};

Wait NextFrame();
// After this frame's drawing.
Wait EndOfFrame();
// Game time, which follows the time scale.
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
// These continue at once when the condition already allows it.
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);

struct RoutineState;

// A started routine. Waiting on it resumes in the frame in which it ends, however it ends.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : mState(std::move(state)) {}

    // Whether it names a routine at all, running or not.
    explicit operator bool() const { return mState != nullptr; }
    bool IsDone() const;
    bool IsRunning() const { return !IsDone(); }
    // Unwinds the routine. One that is executing right now carries on to its next wait first.
    void Stop() const;

private:
    std::shared_ptr<RoutineState> mState;
};

template <class Result>
class RoutineOf;

// The coroutine machinery behind `RoutineOf`.
class RoutinePromise
{
public:
    RoutinePromise() = default;
    // A member coroutine keeps its object in memory.
    template <class Self, class... Arguments>
    explicit RoutinePromise(Self& self, Arguments&...)
    {
        if constexpr (requires { self.weak_from_this().lock(); })
            mSelf = self.weak_from_this().lock();
    }

    struct WaitAwaiter
    {
        Wait Awaited;
        RoutinePromise& Promise;

        bool await_ready() const { return Awaited.MayEndThisFrame && Awaited.IsOver && Awaited.IsOver(); }
        void await_suspend(std::coroutine_handle<>) { Promise.Suspend(std::move(Awaited)); }
        void await_resume() const {}
    };

    template <class Result>
    struct CallAwaiter
    {
        RoutineOf<Result> Callee;
        RoutinePromise& Promise;

        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<>) { Promise.Call(*Callee.mPromise); }
        Result await_resume() { return Callee.mPromise->TakeResult(); }
    };

    WaitAwaiter await_transform(Wait wait) { return {std::move(wait), *this}; }

    template <class Result>
    CallAwaiter<Result> await_transform(RoutineOf<Result>&& callee)
    {
        return {std::move(callee), *this};
    }

    // Handles are cheap to copy, and the wait keeps its own: the awaited variable may be reassigned meanwhile.
    template <class Handle>
        requires requires(const Handle& handle) { handle.IsDone(); }
    WaitAwaiter await_transform(const Handle& handle)
    {
        if constexpr (std::is_copy_constructible_v<Handle>)
            return await_transform(Until([handle] { return handle.IsDone(); }));
        else
            return await_transform(Until([&handle] { return handle.IsDone(); }));
    }

    template <class Pointer>
        requires requires(const Pointer& handle) { handle->IsDone(); }
    WaitAwaiter await_transform(Pointer handle)
    {
        return await_transform(Until([handle] { return !handle || handle->IsDone(); }));
    }

    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void unhandled_exception() { mError = std::current_exception(); }

protected:
    void RethrowError() const;

    std::coroutine_handle<> mFrame;

private:
    friend struct RoutineState;
    template <class>
    friend class RoutineOf;

    void Suspend(Wait wait);
    void Call(RoutinePromise& callee);

    RoutineState* mState = nullptr;
    RoutinePromise* mCaller = nullptr;
    std::exception_ptr mError;
    std::shared_ptr<const void> mSelf;
};

template <class Result>
class ResultPromise : public RoutinePromise
{
public:
    using RoutinePromise::RoutinePromise;

    void return_value(Result result) { mResult.emplace(std::move(result)); }
    Result TakeResult()
    {
        RethrowError();
        return std::move(*mResult);
    }

private:
    std::optional<Result> mResult;
};

template <>
class ResultPromise<void> : public RoutinePromise
{
public:
    using RoutinePromise::RoutinePromise;

    void return_void() const {}
    void TakeResult() const { RethrowError(); }
};

// A flow that waits. Calling the function runs nothing: pass the result to `Component::Start`, or `co_await` it.
// Take parameters by value, and never make a capturing lambda a routine.
template <class Result>
class [[nodiscard]] RoutineOf
{
public:
    struct promise_type : ResultPromise<Result>
    {
        using ResultPromise<Result>::ResultPromise;

        RoutineOf get_return_object()
        {
            this->mFrame = std::coroutine_handle<promise_type>::from_promise(*this);
            return RoutineOf(this);
        }
    };

    RoutineOf(RoutineOf&& other) noexcept : mPromise(std::exchange(other.mPromise, nullptr)) {}
    RoutineOf& operator=(RoutineOf&&) = delete;
    ~RoutineOf()
    {
        if (mPromise)
            mPromise->mFrame.destroy();
    }

private:
    friend class RoutinePromise;
    friend struct RoutineState;

    explicit RoutineOf(promise_type* promise) : mPromise(promise) {}

    promise_type* mPromise;
};

using Routine = RoutineOf<void>;

// The running routines of one owner.
class RoutineGroup
{
public:
    RoutineGroup() = default;
    RoutineGroup(const RoutineGroup&) = delete;
    RoutineGroup& operator=(const RoutineGroup&) = delete;
    ~RoutineGroup() { StopAll(); }

    // Runs the routine up to its first wait. `owner` is named in error reports.
    RoutineHandle Start(Routine routine, const Entity* owner = nullptr);
    void StopAll();

private:
    std::vector<RoutineHandle> mRunning;
};
