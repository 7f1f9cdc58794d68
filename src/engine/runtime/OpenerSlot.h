#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

template <class Signature>
class OpenerSlot;

// How a lower layer opens a screen that lives above it, and waits on its answer. The lower layer declares the slot;
// the screen's own file fills it as the program loads, with a function that usually returns something to wait on:
//     static inline OpenerSlot<Routine(Ref<Object> parent)> OpeningOpener{"the opening"};
//     const bool kRegistered = StoryScreens::OpeningOpener.Fill(&CoPlayOpening);
//     co_await StoryScreens::OpeningOpener(parent);
// Calling an empty slot throws: the screen that fills it is not part of the program.
template <class Result, class... Args>
class OpenerSlot<Result(Args...)>
{
public:
    using Function = Result (*)(Args...);

    explicit constexpr OpenerSlot(std::string_view screen) : mScreen(screen) {}

    // Returns true, so that a file can fill a slot in a constant of its own.
    bool Fill(Function function)
    {
        mFunction = function;
        return true;
    }
    bool IsFilled() const { return mFunction != nullptr; }

    Result operator()(Args... args) const
    {
        if (!mFunction)
            throw std::logic_error("Nothing is registered to open " + std::string(mScreen));
        return mFunction(static_cast<Args&&>(args)...);
    }

private:
    std::string_view mScreen;
    Function mFunction = nullptr;
};
