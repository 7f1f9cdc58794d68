/*
 * Keeps the handler list behind an event and calls its live members. Raising walks a copy of the
 * list, but copy and list share the Handler objects, so a removal made during a call is still seen
 * through the Removed mark. Handlers whose owner is gone are skipped, and the next Add drops them.
 */
#include "engine/runtime/Event.h"

#include "engine/runtime/Log.h"

namespace
{
bool IsLive(const EventBase::Handler& handler)
{
    // A handler without an owner is live until removed; one whose owner was set and has since gone
    // is not.
    return !handler.Removed && (handler.Owner || !handler.Owner.IsSet());
}
} // namespace

SubscriptionId EventBase::Add(Handler handler)
{
    static uint64_t lastId = 0;
    RemoveIf([](const Handler& other) { return !IsLive(other); });
    handler.Id = SubscriptionId{++lastId};
    return mHandlers.emplace_back(std::make_shared<Handler>(std::move(handler)))->Id;
}

void EventBase::Unsubscribe(SubscriptionId id)
{
    RemoveIf([id](const Handler& handler) { return handler.Id == id; });
}

void EventBase::Unsubscribe(const Entity* owner)
{
    RemoveIf([owner](const Handler& handler) { return !handler.Binding && handler.Owner == owner; });
}

void EventBase::Clear()
{
    RemoveIf([](const Handler& handler) { return !handler.Binding; });
}

bool EventBase::HasSubscribers() const
{
    return std::ranges::any_of(mHandlers, [](const auto& handler) { return IsLive(*handler); });
}

void EventBase::RaiseErased(const void* const* arguments) const
{
    // A handler may change the list or destroy the event itself.
    const auto snapshot = mHandlers;
    for (const auto& handler : snapshot)
    {
        if (IsLive(*handler))
            Log::Guard("an event handler", handler->Owner.Get(), [&] { handler->Call(arguments); });
    }
}

void EventBase::RemoveIf(const std::function<bool(const Handler&)>& predicate)
{
    // The assignment is deliberate: it marks the handler for a raise that still holds it.
    std::erase_if(mHandlers, [&](const auto& handler) { return handler->Removed = predicate(*handler); });
}
