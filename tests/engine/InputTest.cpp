/*
 * Feeds raw pointer, text and key events into an input object and checks how BeginFrame spreads
 * them over frames. Events wait in a queue, and a frame takes only as many as it can show without
 * losing a press or mixing up an order.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

TEST(Input, APressAndReleaseThatArriveTogetherAreHeldForOneFrame)
{
    Input input;
    input.FeedPointerDown({10, 20});
    input.FeedPointerMove({15, 20});
    input.FeedPointerUp({18, 20});

    input.BeginFrame();
    EXPECT_TRUE(input.IsPointerPressed() && input.IsPointerHeld() && !input.IsPointerReleased());
    // The move waits behind the press, so the first frame still shows the place where the pointer
    // went down.
    EXPECT_EQ(input.Pointers().at(0).Position, Vec2(10, 20));

    input.BeginFrame();
    EXPECT_TRUE(!input.IsPointerPressed() && !input.IsPointerHeld() && input.IsPointerReleased());
    // The move and the release share the second frame: 18 - 10 = 8 across.
    EXPECT_EQ(input.Pointers().at(0).Delta, Vec2(8, 0));

    input.BeginFrame();
    EXPECT_TRUE(input.Pointers().empty());
}

TEST(Input, TextAndEditingKeysKeepTheirOrder)
{
    Input input;
    input.FeedText("a");
    input.FeedText("b");
    input.FeedKeyDown(Key::Backspace);
    input.FeedKeyDown(Key::Backspace);
    input.FeedKeyUp(Key::Backspace);
    input.FeedText("c");

    std::string seen;
    int presses = 0;
    while (input.HasPendingEvents())
    {
        input.BeginFrame();
        // Within one frame the backspace is written before the text, so text typed ahead of a
        // backspace must have come in an earlier frame for the result to match.
        seen += (input.IsKeyTyped(Key::Backspace) ? "<" : "") + input.Text();
        presses += input.IsKeyPressed(Key::Backspace);
    }
    EXPECT_EQ(seen, "ab<<c");
    // The second key down comes without a release between, so it types again but counts as no new
    // press.
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(input.IsKeyHeld(Key::Backspace));
}
