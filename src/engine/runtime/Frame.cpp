/*
 * Runs a frame by advancing Time, then raising one event per phase in enum order.
 */
#include "engine/runtime/Frame.h"

#include "engine/runtime/Time.h"

namespace
{
auto& Phases()
{
    // Built on first use, so Hooks at namespace scope can subscribe during static initialization.
    // The size requires Destruction to stay last.
    static std::array<Event<>, static_cast<size_t>(Frame::Phase::Destruction) + 1> phases;
    return phases;
}
} // namespace

Event<>& Frame::On(Phase phase)
{
    return Phases()[static_cast<size_t>(phase)];
}

Frame::Hook::Hook(Phase phase, void (*function)())
{
    On(phase).Subscribe(function);
}

void Frame::Run(float realSeconds)
{
    Time::Advance(realSeconds);
    for (const Event<>& phase : Phases())
        phase();
}
