#pragma once

#include "engine/runtime/Ref.h"

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

struct ActionBinding;

// Names one handler of one event.
enum class SubscriptionId : uint64_t
{
    None
};

// The part of `Event` that does not depend on its arguments.
class EventBase
{
public:
    struct Handler
    {
        SubscriptionId Id;
        Ref<const Entity> Owner;
        // Receives the addresses of the event's arguments.
        std::function<void(const void* const*)> Call;
        // Set when a template made the handler; a copy of the object gets these handlers and no others.
        std::shared_ptr<const ActionBinding> Binding;
        bool Removed = false;
    };

    SubscriptionId Add(Handler handler);
    void Unsubscribe(SubscriptionId id);
    // Removes every handler of that owner.
    void Unsubscribe(const Entity* owner);
    // Removes the handlers that code added; those bound in a template stay.
    void Clear();
    bool HasSubscribers() const;
    const std::vector<std::shared_ptr<Handler>>& Handlers() const { return mHandlers; }

protected:
    void RaiseErased(const void* const* arguments) const;

private:
    void RemoveIf(const std::function<bool(const Handler&)>& predicate);

    std::vector<std::shared_ptr<Handler>> mHandlers;
};

// A multicast event. Handlers run in the order of subscribing; one added during a call waits for the next, one
// removed during a call does not run, one whose owner is destroyed is dropped, and one that throws ends only itself.
// A handler takes all of the event's arguments, or none.
template <class... Args>
class Event : public EventBase
{
public:
    template <class Function>
    SubscriptionId Subscribe(Function function)
    {
        return Subscribe(static_cast<const Entity*>(nullptr), std::move(function));
    }

    // `function` is a callable or a member function of the owner.
    template <class Owner, class Function>
    SubscriptionId Subscribe(Owner* owner, Function function)
    {
        if constexpr (std::is_member_function_pointer_v<Function>)
            return Add({.Owner = owner, .Call = Erase(std::move(function), owner)});
        else
            return Add({.Owner = owner, .Call = Erase(std::move(function))});
    }

    void operator()(Args... args) const
    {
        const void* const addresses[] = {std::addressof(args)..., nullptr};
        RaiseErased(addresses);
    }

private:
    template <class Function, class... Self>
    static auto Erase(Function function, Self... self)
    {
        return [=](const void* const* arguments) mutable {
            if constexpr (std::is_invocable_v<Function&, Self..., Args&...>)
                Unpack(function, arguments, std::index_sequence_for<Args...>(), self...);
            else
                std::invoke(function, self...);
        };
    }

    template <class Function, size_t... Index, class... Self>
    static void Unpack(Function& function, [[maybe_unused]] const void* const* arguments, std::index_sequence<Index...>,
                       Self... self)
    {
        std::invoke(function, self...,
                    *static_cast<std::remove_reference_t<Args>*>(const_cast<void*>(arguments[Index]))...);
    }
};
