/*
 * Checks curves by their values at chosen times, and tweens by running frames for a set time and
 * reading what they moved. Expected values follow from the time that has passed, so the order of
 * the runs, pauses and restarts matters. Tweens are tied to an object, which can pause, resume or
 * end them.
 */
#include "engine/anim/Curve.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/scene/Template.h"
#include "tests/support/Frames.h"

#include <gmock/gmock.h>

namespace
{
constexpr float kClose = 0.01f;
}

TEST(Curve, PassesThroughItsKeysWithoutOvershootUnlessGivenSlopes)
{
    const Curve curve = Curve::Parse("0:0, 0.1:1, 0.9:1, 1:0.5");
    // Outside its keys the curve holds the end values, and between two equal keys it stays level.
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_EQ(curve.Evaluate(2), 0.5f);
    EXPECT_NEAR(Curve::Parse("0:0, 2:4").Evaluate(0.5f), 1, kClose);
    // Slopes bend the curve although both ends are 0: leaving at 4 and arriving at -4 gives 0.125
    // * 4 + 0.125 * 4 = 1 halfway.
    EXPECT_NEAR(Curve::Parse("0:0 0 4, 1:0 -4").Evaluate(0.5f), 1, kClose);
    EXPECT_EQ(Curve().Evaluate(1), 0);
    // A missing value, a value that is no number, a repeated time and too many numbers.
    for (const char* text : {"1", "0:x", "0:1, 0:2", "0:1 2 3 4"})
        EXPECT_THROW(Curve::Parse(text), std::invalid_argument) << text;
}

TEST(Tween, WalksAPathAtSteadySpeedAndPausesWithItsObject)
{
    const Ref<Object> walker = Object::Create("Walker");
    // The repeated point adds a stretch of no length, which must disturb neither speed nor
    // direction. The length is 1 + 3 = 4.
    const WaypointPath path({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, -3}}, PathType::Straight);
    int arrivals = 0;
    // Four seconds at double speed take two. After one, the walker has gone 2: 1 along x and 1
    // along -z.
    Tween::FollowPath(*walker, path, path.Length(), 0.01f).SetTimeScale(2).OnComplete([&] { ++arrivals; });

    RunSeconds(1);
    Tween::PauseAll(*walker);
    RunSeconds(1);
    EXPECT_NEAR(walker->Position().z, -1, kClose);
    EXPECT_NEAR(walker->Forward().z, -1, kClose);

    Tween::ResumeAll(*walker);
    RunSeconds(2);
    EXPECT_EQ(walker->Position(), Vec3(1, 0, -3));
    EXPECT_EQ(arrivals, 1);
}

TEST(Tween, LoopsBackAndForthAndEndsWithItsObject)
{
    const Ref<Object> object = Object::Create("Object");
    float value = 0;
    const Tween tween = Tween::Start(*object, 1, [&](float progress) { value = progress; })
                            .SetDelay(0.5f)
                            .SetLoops(Tween::kForever, LoopMode::BackAndForth);
    RunSeconds(1.7f);
    // 1.7 less the delay of 0.5 leaves 1.2: once forward, then 0.2 back from 1.
    EXPECT_NEAR(value, 0.8f, kClose);
    object->DestroyNow();
    RunFrames(5);
    EXPECT_NEAR(value, 0.8f, kClose);
    EXPECT_TRUE(tween.IsDone());
}

TEST(TweenPlayer, PlaysForwardAndThenBackwardsFromItsEnd)
{
    const Ref<TweenPlayer> player =
        Template::FromText("t", R"(<TweenPlayer property="position" from="0 0 0" to="8 0 0" ease="InQuad"/>)")
            ->Instantiate<TweenPlayer>();
    int completions = 0;
    player->Completed.Subscribe([&] { ++completions; });
    player->PlayForward();
    RunSeconds(2);
    EXPECT_EQ(player->Owner().Position().x, 8);

    player->PlayBackwards();
    RunSeconds(0.5f);
    // Halfway back, InQuad gives 8 * 0.5 * 0.5 = 2.
    EXPECT_NEAR(player->Owner().Position().x, 2, kClose);
    RunSeconds(1);
    EXPECT_EQ(player->Owner().Position().x, 0);
    EXPECT_EQ(completions, 1);
}
