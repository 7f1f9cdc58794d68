/*
 * Plays small clips on real objects and checks what an Animator does to them: the values its
 * tracks set, the calls it makes, and when it counts as finished. The fixture puts a lamp and an
 * animator on one object with a child below it, and feeds the animator from clip text held in
 * memory. Advance moves the animator directly, while RunFrames and RunSeconds let the engine's
 * frames move it. The tests after the fixture's cover parsing errors, the installed clip sets and
 * the stock window clips.
 */
#include "engine/anim/Animator.h"
#include "engine/io/Assets.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Template.h"
#include "engine/ui/InputGroup.h"
#include "tests/support/Frames.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
// Receives the clips' calls and keeps the numbers in order, so a test can see which calls came,
// how often and in what order.
struct Lamp : Component
{
    static void Describe(Members<Lamp>& m) { m.Optional("glow", &Lamp::Glow).Action(NAMED(Ring)).Action(NAMED(Hide)); }
    void Ring(int number) { Rings.push_back(number); }
    // Switches off the object that also carries the animator, so a clip can stop its own player
    // halfway through its calls.
    void Hide() { Owner().SetActive(false); }

    Color Glow;
    std::vector<int> Rings;
};

std::shared_ptr<ClipSet> Clips(const std::string& xml)
{
    return Package::InMemory("t", {{"a.clips", xml}})->Load<ClipSet>("a");
}

class AnimatorTest : public testing::Test
{
protected:
    AnimatorTest()
    {
        // Grow stands first and is the state that plays without being asked for. Its last key
        // makes it one second long.
        Player->SetClips(Clips(R"(<Clips>
          <Clip name="Grow">
            <Track path="Child" property="scale" keys="0: 1, 1: 3"/>
            <Track path="Child" property="active" keys="0: true, 0.8: false"/>
            <Track property="Lamp.glow" keys="0: black, 1: white"/>
            <Call time="0" action="Ring" argument="1"/><Call time="0.5" action="Ring" argument="2"/>
          </Clip>
          <Clip name="Spin" trigger="Go" loop="true" length="1"><Call time="0.5" action="Ring" argument="3"/></Clip>
          <Clip name="Leave"><Call time="0" action="Hide"/><Call time="0" action="Ring" argument="4"/></Clip>
          <Clip name="Broken"><Track path="Nobody" property="scale" keys="0: 1, 0.1: 2"/></Clip>
        </Clips>)"));
    }

    const Ref<Object> Root = Object::Create("Root");
    const Ref<Object> Child = Object::Create("Child", Root);
    const Ref<Lamp> Light = Root->Add<Lamp>();
    const Ref<Animator> Player = Root->Add<Animator>();
};
} // namespace

TEST_F(AnimatorTest, PlaysItsDefaultStateAndStartsOverWhenActivated)
{
    // At double speed a quarter of a second reaches 0.5 in the clip: the scale is halfway from 1
    // to 3, and the glow halfway from black to white.
    Player->Speed = 2;
    Player->Advance(0.25f);
    EXPECT_EQ(Child->LocalScale(), Vec3(2));
    EXPECT_EQ(Light->Glow.R, 0.5f);

    // Disabling the component keeps its place, and enabling it goes on from there: the rings below
    // hold 1 and 2 once each, where a restart would have repeated them. Deactivating the whole
    // object, further down, rewinds it at once.
    Player->SetEnabled(false);
    RunSeconds(1);
    EXPECT_EQ(Player->NormalizedTime(), 0.5f);
    Player->SetEnabled(true);
    RunSeconds(1);
    EXPECT_TRUE(Player->IsFinished());
    EXPECT_FALSE(Child->IsActive());
    EXPECT_THAT(Light->Rings, ElementsAre(1, 2));

    Root->SetActive(false);
    EXPECT_EQ(Player->NormalizedTime(), 0);
    Root->SetActive(true);
    RunFrames();
    EXPECT_TRUE(Child->IsActive());
    EXPECT_FALSE(Player->IsFinished());
}

TEST_F(AnimatorTest, CallsRepeatWithALoopAndAreSkippedByAJumpOrAStateChange)
{
    // Starts at the very end of Grow, so its calls at 0 and 0.5 are jumped over and leave no 1 or
    // 2 in the rings.
    Player->Play("Grow", 1);
    EXPECT_EQ(Child->LocalScale(), Vec3(3));
    RunFrames();
    Player->SetTrigger("Go");
    EXPECT_EQ(Player->NormalizedTime(), 0);
    // Spin loops each second with its call at 0.5, so 2.75 seconds pass it at 0.5, 1.5 and 2.5.
    Player->Advance(2.75f);
    // Both calls of Leave are due at time 0. Hide comes first and turns the object off, so the 4
    // after it must not appear.
    Player->SetTrigger("Leave");
    RunFrames();
    EXPECT_THAT(Light->Rings, ElementsAre(3, 3, 3));
}

TEST_F(AnimatorTest, WhatIsMissingCannotHoldUpAWait)
{
    // Grow has only just begun, yet a trigger that no clip answers must leave the animator
    // finished, or code waiting for its end would wait forever. The same goes for an animator
    // without clips.
    Player->SetTrigger("Unknown");
    Player->Advance(0);
    EXPECT_TRUE(Player->IsFinished());
    EXPECT_TRUE(Child->Add<Animator>()->IsFinished());

    // The track's target does not exist, which is logged, but the clip still runs out its 0.1
    // seconds.
    Player->SetTrigger("Broken");
    RunSeconds(0.3f);
    EXPECT_TRUE(Player->IsFinished());
    EXPECT_THAT(Log::TakeUncaught(), ElementsAre(testing::HasSubstr("Nobody")));
}

TEST(ClipSet, MistakesNameTheirLine)
{
    for (const std::string mistake : {R"(<Track property="scale" keys="1: 0, 0: 1"/>)", R"(<Track keys="0: 1"/>)",
                                      R"(<Track property="scale" keys="0: 1" ease="Wobble"/>)",
                                      R"(<Call time="0" action="A" typo="1"/>)", "<Tracks/>"})
        EXPECT_THAT([&] { Clips("<Clips>\n<Clip name=\"A\">\n" + mistake + "</Clip></Clips>"); },
                    testing::ThrowsMessage<AssetError>(testing::HasSubstr("a.clips:3: ")))
            << mistake;
}

TEST(ClipSet, AllOfTheContentsSetsLoad)
{
    PackedContent::Installed().OpenAll();
    for (const std::string& name : Assets::Names<ClipSet>())
        EXPECT_THAT(Assets::Find<ClipSet>(name)->Clips, testing::Not(testing::IsEmpty())) << name;
}

TEST(StockClips, CloseWhileTimeStandsStillAndLeaveTheWindowShowable)
{
    PackedContent::Installed().OpenBuiltIn();
    Time::SetScale(0);
    for (const std::string name : {"Popup", "Panel"})
    {
        const Ref<Animator> animator =
            Template::FromText("t", R"(<Animator clips=")" + name + R"("><Object name="Frame"/></Animator>)")
                ->Instantiate<Animator>();
        RunSeconds(0.5f);
        animator->SetTrigger("Out");
        // Advancing by nothing shows that the trigger starts the closing clip from its beginning.
        animator->Advance(0);
        EXPECT_EQ(animator->NormalizedTime(), 0);
        // Stops on the very frame the clip ends, since the alpha is 0 only then: one frame later
        // it is 1 again, so the window can be shown anew. The limit of ten keeps a stuck clip from
        // hanging the test.
        for (int frame = 0; frame < 10 && !animator->IsFinished(); ++frame)
            RunFrames();
        EXPECT_EQ(animator->Get<InputGroup>()->Alpha, 0);

        RunFrames();
        EXPECT_TRUE(animator->IsFinished());
        EXPECT_EQ(animator->Get<InputGroup>()->Alpha, 1);
    }
}
