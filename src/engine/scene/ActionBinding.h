#pragma once

#include "engine/scene/Component.h"

// An action that a template has bound to an event.
struct ActionBinding
{
    const Method* Action;
    // Null when the action takes the event's first argument, or none.
    std::shared_ptr<void> FixedArgument;

    static void Subscribe(EventBase& event, Component& target, std::shared_ptr<const ActionBinding> binding);
};
