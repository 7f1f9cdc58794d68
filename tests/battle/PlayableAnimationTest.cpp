/*
 * Steps an animation layer through time without a model and checks its weight, the clip it plays
 * and the events it reports. The fixture is itself the receiver and writes each report as text
 * into Seen, so one list shows both what arrived and in which order. A test fills in Datas, calls
 * Build, starts a clip with CrossFade and moves on with Run.
 */
#include "battle/fighters/BlendLayerPlayable.h"

#include <gmock/gmock.h>

using namespace PlayableAnimation;
using testing::AllOf, testing::ElementsAre, testing::Gt, testing::IsEmpty, testing::Lt, testing::SizeIs, testing::_;

namespace
{
constexpr int kFirst = AnimationHash("First");
constexpr int kSecond = AnimationHash("Second");

PlayableAnimationEvent Blow(float time, EventInvokeType invokeType = EventInvokeType::Damage)
{
    PlayableAnimationEvent blow{.Time = time};
    blow.AttackEvent.InvokeType = invokeType;
    return blow;
}

class AnimationLayers : public testing::Test, public IPlayableAnimationEventReceiver
{
protected:
    // Clips and events must be complete before this call, as the layer is set up from the cached
    // data.
    void Build()
    {
        for (PlayableAnimationData& data : Datas)
            data.CacheDatas(nullptr);
        Layer.Initialize(Datas, 1, this, kNoAnimation);
    }

    // In steps of 1/32 s, which add up exactly.
    void Run(float seconds)
    {
        // A length that is no multiple of 1/32 s is rounded up to the next step.
        for (int step = 0; step < seconds * 32; ++step)
            Layer.UpdateTime(1 / 32.f);
    }

    void OnAnimationEvent(const PlayableAnimationEvent& event, AnimationEventInfo info) override
    {
        Seen.push_back(
            fmt::format("{} {}/{}", Datas[info.AnimationIndex].AnimationName, event.AttackEventIndex, info.EventCount));
        if (OnEvent)
            OnEvent();
    }
    void OnDefaultAnimationStart() override { Seen.emplace_back("replaced"); }
    void OnDefaultAnimationEnd() override { Seen.emplace_back("ended"); }

    std::vector<PlayableAnimationData> Datas{{.AnimationName = "First", .StillLength = 1},
                                             {.AnimationName = "Second", .StillLength = 1}};
    BlendLayerPlayable Layer;
    std::vector<std::string> Seen;
    std::function<void()> OnEvent;
};

TEST_F(AnimationLayers, DamageEventsAreNumberedInOrderOfTimeAndTheClipBlendsInAndOut)
{
    // Listed out of order on purpose. The skill event comes first and stays number 0, and the
    // count of 2 takes in the damage events alone.
    Datas[0].Events = {Blow(0.75f), Blow(0, EventInvokeType::Skill), Blow(0.5f)};
    Build();
    Layer.CrossFade(kFirst);
    Run(1 / 16.f);
    EXPECT_THAT(Layer.Weight(), AllOf(Gt(0), Lt(1)));
    Run(7 / 16.f);
    EXPECT_EQ(Layer.Weight(), 1);
    EXPECT_THAT(Seen, ElementsAre("First 0/2", "First 1/2"));
    Run(15 / 32.f);
    EXPECT_THAT(Layer.Weight(), AllOf(Gt(0), Lt(1)));
    Run(1 / 16.f);
    EXPECT_EQ(Layer.Weight(), 0);
    EXPECT_THAT(Seen, ElementsAre(_, _, "First 2/2", "ended"));
}

TEST_F(AnimationLayers, ClipsFollowOneAnotherLoopAndHold)
{
    Datas[0].NextAnimationName = "Second";
    Datas[1].StillLoops = true;
    Datas[1].Events = {Blow(0.25f)};
    Build();
    Layer.CrossFade(kFirst);
    Run(1);
    EXPECT_TRUE(Layer.IsPlaying(kFirst));
    Run(1 / 32.f);
    EXPECT_TRUE(Layer.IsPlaying(kSecond));
    EXPECT_EQ(Layer.Weight(), 1);
    // The looping clip strikes at 0.25, 1.25 and 2.25 seconds, hence three events.
    Run(2.25f);
    EXPECT_THAT(Seen, SizeIs(3));

    // The last argument holds the clip: after 3 seconds it has neither ended nor gone on to
    // Second.
    Layer.CrossFade(kFirst, 1, 0, true);
    Run(3);
    EXPECT_TRUE(Layer.IsPlaying(kFirst));
    Layer.CrossFade(AnimationHash("Unknown"));
    EXPECT_THAT(Seen, ElementsAre(_, _, _, "replaced", "ended"));
}

TEST_F(AnimationLayers, AHitStopDelaysEventsAndIsMadeUpLater)
{
    Datas[0].Events = {Blow(1 / 32.f), Blow(0.9f)};
    Build();
    Layer.CrossFade(kFirst);
    Layer.SetFrictionTime(0.05f);
    Run(2 / 32.f);
    EXPECT_THAT(Seen, IsEmpty());
    // 29/32 s is about 0.906 s in all. The blow at 0.9 arrives only if the 0.05 s of the stop were
    // made up; otherwise the clip would stand near 0.856.
    Run(27 / 32.f);
    EXPECT_THAT(Seen, SizeIs(2));
}

TEST_F(AnimationLayers, AnEventThatChangesTheClipEndsTheOldOnesEvents)
{
    Datas[0].Events = {Blow(0.5f), Blow(0.5f)};
    Datas[1].Events = {Blow(0)};
    Build();
    OnEvent = [&] {
        // Second's own blow calls this too, and without the check would start Second again.
        if (Layer.IsPlaying(kFirst))
            Layer.CrossFade(kSecond);
    };
    Layer.CrossFade(kFirst);
    Run(1);
    EXPECT_THAT(Seen, ElementsAre("First 1/2", "replaced", "Second 1/1"));
}
} // namespace
