#pragma once

#include "engine/runtime/Event.h"

// The life of one frame. The engine's systems join it by subscribing to a phase.
namespace Frame
{
enum class Phase
{
    // Window events, finished transfers and sockets.
    Poll,
    // Pointer events reach the interface.
    Input,
    // Start hooks, fixed steps and update hooks.
    Update,
    Routines,
    Animation,
    LateUpdate,
    Layout,
    Draw,
    EndOfFrame,
    Destruction,
};

Event<>& On(Phase phase);

// Joins a phase for the whole run: `const Frame::Hook kPoll(Frame::Phase::Poll, PollTransfers);`
struct Hook
{
    Hook(Phase phase, void (*function)());
};

// Runs one frame that stands for that much real time.
void Run(float realSeconds);
} // namespace Frame
