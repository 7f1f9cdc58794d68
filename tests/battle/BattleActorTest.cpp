/*
 * Puts fighters and bare bodies into a small battle and checks when blows land, whom they reach,
 * how bodies push, chase and teleport, and what they wear and play. In the combat tests an
 * attacker and its victims are added first, then `Begin` starts the battle and sets the zero of
 * the clock, and each victim's handler writes its hits into `HitTimes` relative to that zero.
 * Tests of movement and outfits skip this and use bodies without a fight.
 */
#include "battle/view/actors/BattleActor.h"
#include "battle/fighters/ActorEvents.h"
#include "battle/fighters/SoulOutfit.h"
#include "battle/time/BattleTimeManager.h"
#include "core/assets/BundleNames.h"
#include "core/storage/StoredRecords.h"
#include "engine/audio/SoundSource.h"
#include "engine/io/Assets.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Template.h"
#include "tests/support/game/BattleFixture.h"

using namespace PlayableAnimation;
using testing::AllOf, testing::ElementsAre, testing::FloatNear, testing::Ge, testing::Gt, testing::IsEmpty, testing::Le,
    testing::SizeIs;

namespace
{
class Bodies : public BattleFixture
{
protected:
    static BattleActor& AddBody(Vec3 position) { return *MakeBody(position)->Get<BattleActor>(); }

    // Gives the body's own entry and not a copy, so tests can change an animation in place. The
    // name must be one that the body has, because the search result is dereferenced without a
    // check.
    static PlayableAnimationData& Move(const BattleActor& body, std::string_view name)
    {
        return *std::ranges::find(body.Animator->DefaultDatas, name, &PlayableAnimationData::AnimationName);
    }

    // A soul at the origin that begins that animation in the battle's first frame, and then does nothing more.
    SoulController& AddAttacker(const std::string& animation, float range = 1, int targetCount = 1)
    {
        SoulController& soul = AddSoul(kPlayer, {.Skill1Animation = animation, .Position = Vec3(0), .Fights = true});
        soul.Skills[0]->AttackRange = range;
        soul.Skills[0]->MaxTargetCount = targetCount;
        // With no default skills left, the soul has nothing to fall back on after its one
        // animation, so later hits can't blur the measured times.
        soul.DefaultSkills.clear();
        soul.GetActor()->RefreshRadius(0);
        return soul;
    }

    // Clears the soul's cooldowns and its group's shared one, so the queued skill can start at
    // once, and then allows three frames for the animation to begin. The zero of the clock is
    // taken after that frame, so hit times count from the start of the animation and not of the
    // battle.
    void Begin(SoulController& attacker)
    {
        StartBattle();
        attacker.Cooldowns.Clear();
        Battle->GetGroup(kPlayer).CurrentGlobalCooldown = 0;
        attacker.SetNextSkill(attacker.Skills[0]);
        for (int frame = 0; frame < 3 && !attacker.GetActor()->Animator->DefaultLayer.IsPlaying(); ++frame)
            RunFrames();
        ASSERT_TRUE(attacker.GetActor()->Animator->DefaultLayer.IsPlaying());
        mStart = Time::Now();
    }

    // It notes when it is hit, counting from `Begin`.
    SoulController& AddVictim(Vec3 position, bool isPlayer = kEnemy)
    {
        SoulController& soul = AddSoul(isPlayer, {.Position = position});
        // The handler reads `mStart` when the hit comes, not when it is subscribed, so victims can
        // be added before `Begin` has set it. The id is captured by value and needs no living
        // soul.
        soul.OnHit.Subscribe([this, id = soul.BattleID] { HitTimes[id].push_back(Time::Now() - mStart); });
        return soul;
    }

    // A victim that was never hit gets an empty list here, which is what the tests for a miss look
    // for.
    std::vector<float> HitsOn(const SoulController& soul) { return HitTimes[soul.BattleID]; }

    // Keyed by `BattleID`. Tests that fight several battles clear it after each `NewBattle`, so
    // that hits of an earlier fight don't count in the next.
    std::map<int, std::vector<float>> HitTimes;

private:
    float mStart = 0;
};

TEST_F(Bodies, ATwoHitClipStrikesAtItsEventTimesAtEitherSpeed)
{
    for (const float speed : {1.f, 2.f})
    {
        NewBattle();
        HitTimes.clear();
        Time::SetScale(speed);
        SoulController& attacker = AddAttacker("Double");
        const SoulController& victim = AddVictim({1.5f, 0, 0});
        Begin(attacker);
        RunSeconds(1.5f);

        // A frame covers more game time at double speed, and an event fires on the first frame at
        // or past its time, so the allowed window grows with the speed.
        const float frame = kTestFrameTime * speed;
        EXPECT_THAT(HitsOn(victim),
                    ElementsAre(AllOf(Ge(0.25f), Le(0.25f + frame)), AllOf(Ge(0.75f), Le(0.76f + frame))));
        EXPECT_LT(victim.CurrentHp, kHp);
    }
}

TEST_F(Bodies, AProjectileHurtsWhenItArrives)
{
    SoulController& attacker = AddAttacker("Shoot", 10);
    const SoulController& victim = AddVictim({8, 0, 0});
    Begin(attacker);
    RunSeconds(2);
    // The shot leaves at 0.5 seconds and covers 8 units at a speed of 10, which takes another 0.8.
    // The tolerance is a little over two frames, for the rounding of both moments to frames.
    EXPECT_THAT(HitsOn(victim), ElementsAre(FloatNear(0.5f + 0.8f, 2.1f * kTestFrameTime)));
}

TEST_F(Bodies, ABlowMissesATargetThatHasSteppedOutOfReach)
{
    SoulController& attacker = AddAttacker("Skill01");
    const SoulController& victim = AddVictim({1.5f, 0, 0});
    Begin(attacker);
    // The swing has already begun at a target 1.5 away; the move comes before the blow lands, so
    // reach has to be judged again at that moment.
    victim.Owner().SetPosition({3, 0, 0});
    RunSeconds(1);
    EXPECT_THAT(HitsOn(victim), IsEmpty());
}

TEST_F(Bodies, AnAreaBlowHitsEachFighterOnceUpToTheTargetCount)
{
    // Four fighters stand within the sweep: the target, the two at the sides and the ally. A count
    // of 2 is used up by the target and the first, while 9 leaves room for all four, each struck
    // once.
    for (const int targetCount : {2, 9})
    {
        NewBattle();
        HitTimes.clear();
        SoulController& attacker = AddAttacker("Sweep", 1, targetCount);
        const SoulController& first = AddVictim({0, 0, 3});
        const SoulController& second = AddVictim({0, 0, -3});
        const SoulController& target = AddVictim({1.5f, 0, 0});
        const SoulController& outside = AddVictim({9, 0, 0});
        const SoulController& ally = AddVictim({-3, 0, 0}, kPlayer);
        Begin(attacker);
        RunSeconds(1);

        EXPECT_THAT(HitsOn(target), SizeIs(1));
        EXPECT_THAT(HitsOn(first), SizeIs(1));
        // The comparison turns into an expected size of 0 or 1: no hit with a count of 2, one hit
        // with 9.
        EXPECT_THAT(HitsOn(second), SizeIs(targetCount > 2));
        EXPECT_THAT(HitsOn(ally), SizeIs(targetCount > 2));
        EXPECT_THAT(HitsOn(outside), IsEmpty());
        EXPECT_EQ(attacker.CurrentHp, kHp);
    }
}

TEST_F(Bodies, ProjectilesCanKeepTheirVictimsAndHitThemAllOnOneArrival)
{
    SoulController& attacker = AddAttacker("Shoot", 10, 5);
    BattleActor& body = *attacker.GetActor();
    std::vector<PlayableAnimationEvent>& events = Move(body, "Shoot").Events;
    // Gives the projectile the sweep's hit boxes, so that it strikes an area. The copy made next
    // inherits them, and the flags set on it leave the first shot as it was.
    events[0].ProjectileEvent.HitBoxes = Move(body, "Sweep").Events[0].AttackEvent.HitBoxes;
    events.push_back(events[0]);
    events[1].Time = 0.9f;
    events[1].ProjectileEvent.UseFixedTarget = events[1].ProjectileEvent.TargetAfterApply = true;
    body.SetAnimator(BattleActor::kStandHash);
    const SoulController& target = AddVictim({2, 0, 0});
    const SoulController& runaway = AddVictim({0, 0, 4});
    Begin(attacker);
    RunSeconds(0.7f);
    // By now the first shot has been fired and the second, at 0.9 seconds, has not, so the runaway
    // is far outside the area when the second one flies.
    runaway.Owner().SetPosition({0, 0, 15});
    RunSeconds(1);

    ASSERT_THAT(HitsOn(target), SizeIs(2));
    // The first shot reaches the runaway later than the target. The second strikes both at exactly
    // the same time, although the runaway stands at 15.
    EXPECT_THAT(HitsOn(runaway), ElementsAre(Gt(HitsOn(target)[0]), HitsOn(target)[1]));
}

// The battle keeps the flight on its own clock: on the game's, which grows coarse as the game runs on, a shot whose
// flight ends on a frame would land a frame early or late, and a seeded battle would go otherwise a day later.
TEST_F(Bodies, AProjectileLandsOnTheSameFrameHoweverLongTheGameHasRun)
{
    const auto landings = [this] {
        std::vector<int> frames;
        // Flights of 3 to 12 frames, at the shot's speed of 10.
        for (int flight = 3; flight <= 12; ++flight)
        {
            NewBattle();
            HitTimes.clear();
            SoulController& attacker = AddAttacker("Shoot", 10);
            // A distance of `flight / 3` at a speed of 10 takes `flight / 30` seconds: for 6 that
            // is 2 units and 0.2 seconds, or 6 frames of a thirtieth.
            const SoulController& target = AddVictim({flight / 3.f, 0, 0});
            Begin(attacker);
            int frame = 0;
            for (; frame < 60 && HitsOn(target).empty(); ++frame)
                RunFrames();
            // A value of 60 means that the shot never landed within the limit.
            frames.push_back(frame);
        }
        return frames;
    };
    const std::vector<int> soon = landings();
    for (const float hours : {1, 24 * 7})
    {
        // One frame of the usual length, so that the smoothed pace stays as it was.
        Time::SetScale(hours * 60 * 60 / kTestFrameTime);
        // One advance at this scale adds whole hours of game time: for 1 hour the scale times the
        // frame length gives 3600 seconds. The hours add up, so the second round runs 169 hours
        // after the first landings.
        Time::Advance(kTestFrameTime);
        Time::SetScale(1);
        EXPECT_EQ(landings(), soon) << hours << " hours later";
    }
}

TEST_F(Bodies, ATeleportLandsBehindTheTargetUnlessThatIsOffTheField)
{
    SoulController& attacker = AddAttacker("Skill01", 30);
    const SoulController& victim = AddVictim({5, 0, 0});
    Begin(attacker);
    PlayableAnimationEvent teleport{.EventType = PlayableAnimationEvent::Type::Special};
    teleport.SpecialEvent.SpecialEventType = SpecialEventData::Type::Teleport;

    attacker.GetActor()->OnAnimationEvent(teleport, {});
    // Coming from the origin, the attacker passes the target at 5 and ends 0.75 beyond it.
    EXPECT_FLOAT_EQ(attacker.Position().x, 5.75f);
    victim.Owner().SetPosition({19.5f, 0, 0});
    attacker.GetActor()->OnAnimationEvent(teleport, {});
    // Behind the target would now be 19.5 + 0.75 = 20.25, which is off the field, so the attacker
    // lands the same distance in front of it.
    EXPECT_FLOAT_EQ(attacker.Position().x, 18.75f);
}

TEST_F(Bodies, ASpecialSkillFreezesAllButItsUserAndEndsIntoAPause)
{
    BattleTimeManager& clock = *Object::Create("Clock")->Add<BattleTimeManager>();
    clock.SetDefaultTimeScale(1);
    int stagings = 0;
    ActorEvents::SpecialActionStarted.Subscribe([&] { ++stagings; });
    SoulController& attacker = AddAttacker("Skill01");
    const SoulController& victim = AddVictim({1.5f, 0, 0});
    const int layer = attacker.Owner().Layer();
    Begin(attacker);

    attacker.CanUseSpecialSkill = true;
    PlayableAnimationEvent special{.EventType = PlayableAnimationEvent::Type::Effect, .AnimationLength = 1};
    special.EffectEvent.IsSpecialSkill = true;
    attacker.GetActor()->OnAnimationEvent(special, {});
    // The same event comes a second time while the skill is running; the count of stagings below
    // stays at 1, so the repeat starts nothing.
    attacker.GetActor()->OnAnimationEvent(special, {});
    RunSeconds(0.8f);
    EXPECT_EQ(stagings, 1);
    EXPECT_EQ(attacker.Owner().Layer(), PlayableAnimator::SpecialSkillLayer());
    // The one hit is stamped 0, so the game clock had not moved on from `Begin` when it came.
    EXPECT_THAT(HitsOn(victim), ElementsAre(0));

    // The pause is asked for while the skill still runs. After 0.8 + 0.2 seconds, the event's
    // `AnimationLength` of 1, the skill gives back the layer, but the end must not set the time
    // scale going again over the pause.
    clock.SetTempTimeScale(0, this);
    RunSeconds(0.2f);
    EXPECT_EQ(attacker.Owner().Layer(), layer);
    EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(Bodies, StackedBodiesSeparate)
{
    std::vector<Ref<BattleActor>> bodies;
    for (int count = 0; count < 5; ++count)
        bodies.emplace_back(AddBody(Vec3(0)));
    for (int frame = 0; frame < 90; ++frame)
    {
        // The push has to be renewed before every frame, as the loop does, because the frame then
        // carries the bodies along.
        BattleActor::ProcessPush(bodies, Battle->Draws());
        RunFrames();
    }
    for (size_t a = 0; a < bodies.size(); ++a)
    {
        for (size_t b = 0; b < a; ++b)
            EXPECT_GT(glm::distance(bodies[a]->Position(), bodies[b]->Position()), 1.45f);
    }
}

TEST_F(Bodies, ACrowdIsPushedApartExactlyAsByComparingEveryPair)
{
    constexpr int kCrowd = 60;
    std::vector<Vec3> places;
    for (int index = 0; index < kCrowd; ++index)
        places.emplace_back(Random::Range(-6.f, 6.f), 0, Random::Range(-3.f, 3.f));
    // Bodies on the same spot, and some just touching along either axis.
    places[1] = places[0];
    places[3] = places[2] + Vec3(1, 0, 0);
    places[5] = places[4] + Vec3(0, 0, 1);
    const auto crowd = [&](const std::function<void(std::vector<Ref<BattleActor>>&)>& push) {
        std::vector<Ref<BattleActor>> bodies;
        for (const Vec3& place : places)
            bodies.emplace_back(AddBody(place));
        for (int frame = 0; frame < 10; ++frame)
        {
            // Seeding by frame number gives both ways of pushing the same random draws, so a
            // difference in the result can come from the pushing alone.
            Battle->Draws().Seed(frame);
            push(bodies);
            RunFrames();
        }
        std::vector<Vec3> reached;
        for (const Ref<BattleActor>& body : bodies)
        {
            reached.push_back(body->Position());
            // Removes this crowd, so that the second one starts from the same places without the
            // first still standing there.
            body->Owner().Destroy();
        }
        return reached;
    };

    const std::vector<Vec3> swept = crowd([&](auto& bodies) { BattleActor::ProcessPush(bodies, Battle->Draws()); });
    // The plain reference: each pair once, lower index first. It is slow but leaves no pair out,
    // so it shows what the quicker way must reproduce.
    const std::vector<Vec3> paired = crowd([&](auto& bodies) {
        for (size_t a = 0; a < bodies.size(); ++a)
            for (size_t b = a + 1; b < bodies.size(); ++b)
                BattleActor::PushEachOther(*bodies[a], *bodies[b], Battle->Draws());
    });
    // Positions are compared without tolerance, so the same pushes must add up in a way that gives
    // the same floats.
    EXPECT_EQ(swept, paired);
    int moved = 0;
    for (int index = 0; index < kCrowd; ++index)
        moved += swept[index] != places[index];
    // Two crowds that never moved would also be equal, so more than half of the bodies must have
    // left their places.
    EXPECT_GT(moved, kCrowd / 2);
}

TEST_F(Bodies, PushesAreSharedByWeightAndObeyThePlayingAnimation)
{
    // Each case names the mode of the heavy body's animation and the expected speeds of both. By
    // default the speeds are 3 to 1 against the weights; with `PushOnly` the heavy one pushes but
    // stays put, and with `Ignore` neither moves.
    const std::tuple<ActorPushMode, float, float> cases[] = {
        {ActorPushMode::Default, -3, 1}, {ActorPushMode::PushOnly, -3, 0}, {ActorPushMode::Ignore, 0, 0}};
    RunSeconds(1);
    for (const auto& [mode, lightSpeed, heavySpeed] : cases)
    {
        BattleActor& light = AddBody(Vec3(0));
        BattleActor& heavy = AddBody({1.1f, 0, 0});
        heavy.Weight = 3;
        Move(heavy, "Death").PushMode = mode;
        heavy.SetAnimation(AnimationHash("Death"));
        // Earlier pairs still stand on the same spots, but only the two bodies listed here are
        // pushed.
        BattleActor::ProcessPush({light, heavy}, Battle->Draws());
        RunFrames();
        EXPECT_NEAR(light.Position().x / kTestFrameTime, lightSpeed, 0.001f);
        EXPECT_NEAR((heavy.Position().x - 1.1f) / kTestFrameTime, heavySpeed, 0.001f);
    }
}

TEST_F(Bodies, ABodyStopsInRangeAndRestsBeforeItChasesAgain)
{
    BattleActor& chaser = AddBody(Vec3(0));
    BattleActor& target = AddBody({5, 0, 0});
    chaser.MoveSpeed = 3;
    chaser.SetTarget(target);
    RunSeconds(0.5f);
    EXPECT_TRUE(chaser.Animator->BaseLayer.IsPlaying("Run"));
    RunSeconds(0.5f);
    const float stop = chaser.Position().x;
    // At a speed of 3 it could have covered 3 units in the second that has passed; it stopped at
    // about 2.55 instead, some 2.45 short of the target.
    EXPECT_NEAR(stop, 2.55f, 0.06f);
    EXPECT_GT(chaser.Owner().Forward().x, 0.99f);

    target.Owner().SetPosition({9, 0, 0});
    RunSeconds(0.2f);
    // The target is out of range again, yet 0.2 seconds later the chaser still rests on the very
    // same spot; by 0.6 seconds it is moving.
    EXPECT_EQ(chaser.Position().x, stop);
    RunSeconds(0.4f);
    EXPECT_GT(chaser.Position().x, stop);

    chaser.SetStun(true);
    const float stunnedAt = chaser.Position().x;
    RunSeconds(0.2f);
    EXPECT_EQ(chaser.Position().x, stunnedAt);
}

TEST_F(Bodies, AChainOfAnimationsIsMeasuredUpToItsFirstRepeat)
{
    const BattleActor& body = AddBody(Vec3(0));
    Move(body, "Skill01").NextAnimationName = "Skill02";
    Move(body, "Skill02").NextAnimationName = "Skill01";
    // The two skills name each other as the next, so the sum has to stop at the first one seen
    // again. Each clip counts once, which gives 2, and following the chain further would never
    // end.
    EXPECT_EQ(body.GetAnimationTotalLength("Skill01"), 2);
    EXPECT_EQ(body.GetAnimationTotalLength("Unknown"), 0);
}

TEST_F(Bodies, NewEquipmentReplacesTheOldEvenWithoutAnAnchor)
{
    BattleActor& body = AddBody(Vec3(0));
    const Ref<Object> hand = Object::Create("Left Prop", body.Owner());
    const Shared<Template> gear = Template::FromText("Gear", "<Object/>");
    for (int round = 0; round < 2; ++round)
    {
        body.ApplyItem(gear, false);
        body.ApplyCostume(gear, Enumerations::CostumeType::BODY);
        body.ApplyCostume(gear, Enumerations::CostumeType::WING);
    }
    // Each piece was put on twice, so a single child means that the second replaced the first and
    // did not join it.
    EXPECT_EQ(hand->ChildCount(), 1);
    EXPECT_EQ(body.Owner().Find("Body")->ChildCount(), 1);

    body.RemoveCostume(Enumerations::CostumeType::BODY);
    body.ApplyItem(nullptr, false);
    // The wings were never taken off, so this also shows that they left no object on a body that
    // has no anchor for them.
    EXPECT_FALSE(body.Owner().FindDeep("Gear(Clone)"));
}

// The drawn body reads the player's options itself: a hat only while costumes are shown, and the battle's volume.
TEST_F(Bodies, AHatAndTheSoundsFollowThePlayersOptions)
{
    using enum Enumerations::CostumeType;
    Assets::Open(Package::InMemory(BundleNames::Costume, {{"Hat.xml", "<Object/>"}, {"Wings.xml", "<Object/>"}}));
    OptionSaveData& options = StoredRecords::Instance().OptionSave;
    options.SoundToggles[VolumnGroup::Battle] = true;
    options.SoundVolumnes[VolumnGroup::Battle] = 0.3f;
    for (const bool shown : {false, true})
    {
        options.CostumeDisplay = shown;
        // Mute is set opposite to the costume display, so two rounds cover both values of both
        // options.
        options.SoundMutePushEnabled = !shown;
        BattleActor& body = AddBody(Vec3(0));
        const Ref<Object> head = Object::Create("Head", *Object::Create("Bip001 Head", body.Owner()));
        const Ref<Object> back = Object::Create("Wing", *Object::Create("Bip001 Spine1", body.Owner()));
        ProtoData::CostumeItemProto hat, wings;
        hat.SubType = HEAD;
        hat.TemplateName = "Hat";
        wings.SubType = WING;
        wings.TemplateName = "Wings";
        // The options are set before anything is worn or played, since the body takes them up at
        // that point. The wings are there as a contrast: the costume option hides the hat and
        // leaves them on.
        SoulOutfit::WearCostume(body, hat);
        SoulOutfit::WearCostume(body, wings);
        EXPECT_EQ(head->ChildCount(), shown ? 1 : 0);
        EXPECT_EQ(back->ChildCount(), 1);

        body.SetAnimation(AnimationHash("Attack01"));
        RunSeconds(0.6f);
        EXPECT_FLOAT_EQ(body.Get<SoundSource>()->Volume(), shown ? 0.3f : 0) << "muted: " << !shown;
        // Removed at once and not at the end of a frame, so that the next round starts without
        // this body.
        body.Owner().DestroyNow();
    }
}
} // namespace
