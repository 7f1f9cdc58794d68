#pragma once

#include <memory>
#include <variant>

// The handle on which a routine waits for a window's answer; copies share the answer. A default one is empty: it
// counts as done, and completing it does nothing. `WindowResult<>` has no answer to give.
template <class T = std::monostate>
class WindowResult
{
public:
    static WindowResult Create()
    {
        WindowResult result;
        result.mState = std::make_shared<State>();
        return result;
    }

    explicit operator bool() const { return mState != nullptr; }
    bool IsDone() const { return !mState || mState->IsDone; }
    // The default value until it is done.
    T Value() const { return mState ? mState->Value : T{}; }

    void Done(T value = {}) const
    {
        if (mState)
            *mState = {std::move(value), true};
    }

    // For the window's own copy: a fresh result to hand out. A pending one ends with the default value.
    WindowResult Renew()
    {
        if (!IsDone())
            Done();
        return *this = Create();
    }
    // For the window's own copy: completes the result and lets go of it.
    void Finish(T value = {})
    {
        Done(std::move(value));
        mState.reset();
    }

private:
    struct State
    {
        T Value{};
        bool IsDone = false;
    };

    std::shared_ptr<State> mState;
};
