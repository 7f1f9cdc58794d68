/*
 * Checks how an event calls its subscribers when they change the list, throw or lose their owner
 * in the middle of a call, and how a slot for a single function behaves before and after it is
 * filled. Handlers record their calls in local variables, and the order or count of those records
 * is what the tests compare.
 */
#include "engine/runtime/Event.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/OpenerSlot.h"
#include "engine/scene/Object.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Event, HandlersMayChangeTheListDuringACall)
{
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the first one captures both by reference and reads
    // them only when it runs, after they have been assigned.
    SubscriptionId first{}, second{};
    first = event.Subscribe([&](int value) {
        calls.push_back(fmt::format("first {}", value));
        // The handler goes on using its captures after removing itself, so its closure has to
        // outlive the removal until the call returns.
        event.Unsubscribe(first);
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Subscribe([&] { calls.push_back("third"); });

    event(7);
    event(8);

    // The call with 7 skips "second", removed before its turn, and leaves out "late", added too
    // late for that call. The call with 8 reaches "third" and then "late".
    EXPECT_THAT(calls, ElementsAre("first 7", "third", "third", "late"));
}

TEST(Event, AThrowingHandlerEndsOnlyItself)
{
    Event<int&> event;
    event.Subscribe([] { throw std::runtime_error("broken"); });
    event.Subscribe([](int& count) { ++count; });

    int count = 0;
    event(count);

    EXPECT_EQ(count, 1);
    // The exception does not reach the caller of the event. It is kept in the log's list of
    // uncaught errors.
    EXPECT_THAT(Log::TakeUncaught(), ElementsAre(HasSubstr("broken")));
}

TEST(Event, AHandlerLeavesWithItsOwner)
{
    struct Listener : Component
    {
    };
    Event<> event;
    int calls = 0;
    const Ref<Object> object = Object::Create("listener");
    const Ref<Listener> listener = object->Add<Listener>();
    event.Subscribe(listener.Get(), [&] { ++calls; });
    // This destroys the owner in the middle of the call, so the third handler is skipped, and the
    // second call finds no handler left: one count in all.
    event.Subscribe(listener.Get(), [&] { object->DestroyNow(); });
    event.Subscribe(listener.Get(), [&] { ++calls; });

    event();
    event();

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(OpenerSlot, OpensWhatFilledItAndNamesTheScreenWhenEmpty)
{
    OpenerSlot<std::string(int, std::string)> slot{"the test popup"};
    EXPECT_FALSE(slot.IsFilled());
    try
    {
        slot(1, "a");
        // Without this, a slot that returned instead of throwing would pass unnoticed.
        ADD_FAILURE() << "An empty slot opened";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_THAT(error.what(), HasSubstr("the test popup"));
    }

    EXPECT_TRUE(slot.Fill([](int count, std::string text) { return fmt::format("{} x{}", text, count); }));
    EXPECT_EQ(slot(3, "soul"), "soul x3");
}
