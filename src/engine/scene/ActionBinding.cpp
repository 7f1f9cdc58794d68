/*
 * Turns a template's binding into an event subscription that calls the action on the target's
 * record.
 */
#include "engine/scene/ActionBinding.h"

void ActionBinding::Subscribe(EventBase& event, Component& target, std::shared_ptr<const ActionBinding> binding)
{
    // The call keeps a plain pointer to the binding; the shared pointer moved into the
    // subscription below owns it. A fixed argument takes precedence over the event's own.
    const auto call = [record = target.Record(), bound = binding.get()](const void* const* arguments) {
        bound->Action->Call(record, bound->FixedArgument ? bound->FixedArgument.get() : arguments[0]);
    };
    event.Add({.Owner = &target, .Call = call, .Binding = std::move(binding)});
}
