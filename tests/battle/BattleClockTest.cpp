/*
 * Drives cooldowns, the game's time scale and the stage limits without a full battle. Cooldowns
 * run on a time handed to `Update`, so those tests need no frames. The time scale tests put a
 * manager on a scene object and read the result from `Time::Scale()`, which all managers share.
 * Where a freeze runs out or a manager is destroyed, frames have to run before the result is read.
 */
#include "battle/model/StageBound.h"
#include "battle/rules/CooldownList.h"
#include "battle/time/BattleTimeManager.h"
#include "engine/runtime/Time.h"
#include "tests/support/Frames.h"

#include <gmock/gmock.h>

using Cooldown = CooldownList::Cooldown;

TEST(Cooldowns, EndExactlyOnTimeAndCannotBeRestarted)
{
    CooldownList cooldowns;
    cooldowns.Update(10);
    EXPECT_TRUE(cooldowns.UseSkill(1, 5));
    EXPECT_TRUE(cooldowns.UseSkill(2, 5, 10));
    EXPECT_FALSE(cooldowns.UseSkill(1, 1));
    EXPECT_EQ(cooldowns.TryGetCooldown(2), (Cooldown{2, 5, 15}));

    cooldowns.Update(14.99f);
    EXPECT_FALSE(cooldowns.CanUseSkill(1));
    cooldowns.Update(15);
    EXPECT_TRUE(cooldowns.CanUseAnySkill());
}

TEST(Cooldowns, MoveAsAWholeAndSurviveARoundTrip)
{
    CooldownList cooldowns;
    cooldowns.Update(10);
    for (const int skill : {1, 2, 3})
        cooldowns.UseSkill(skill, 2);
    // An entry holds the skill, its start and its end, here 10 and 12. Adding 2 moves skill 1 to
    // 12 and 14, and taking 1.5 moves skill 2 to 8.5 and 10.5. Skill 3 would end at 9, before the
    // current time, so it drops out. Skill 4 had no entry and starts at 10. The list comes out by
    // end time.
    cooldowns.AddCooldown(1, 2);
    cooldowns.ReduceCooldown(2, 1.5f);
    cooldowns.ReduceCooldown(3, 3);
    cooldowns.AddCooldown(4, 3);

    std::vector<Cooldown> written, restored;
    cooldowns.WriteToList(written);
    EXPECT_THAT(written, testing::ElementsAre(Cooldown{2, 8.5f, 10.5f}, Cooldown{4, 10, 13}, Cooldown{1, 12, 14}));

    CooldownList copy;
    // Skill 9 must be gone after the restore, since raw entries replace what the list held.
    copy.UseSkill(9, 1);
    copy.AddCooldownRaw(written);
    copy.WriteToList(restored);
    EXPECT_EQ(restored, written);
}

TEST(TimeScale, TheSlowestRequestWins)
{
    const Ref<BattleTimeManager> clock = Object::Create("Clock")->Add<BattleTimeManager>();
    // Only the addresses matter: they are the keys under which requests are made and removed.
    const int drag = 0, popup = 0;
    clock->SetDefaultTimeScale(2);
    clock->SetTempTimeScale(0.25f, &drag);
    clock->SetTempTimeScaleTD(0.125f, &drag);
    clock->SetTempTimeScale(0.5f, &popup);
    clock->SetTempTimeScale(0, &popup);
    EXPECT_EQ(Time::Scale(), 0);

    // The popup made two requests, 0.5 and 0. One removal lifts only the 0, so its 0.5 comes into
    // force once drag is gone.
    clock->RemoveTempTimeScale(&popup);
    EXPECT_EQ(Time::Scale(), 0.25f);
    clock->RemoveTempTimeScale(&drag);
    EXPECT_EQ(Time::Scale(), 0.5f);
    clock->RemoveTempTimeScale(&popup);
    EXPECT_EQ(Time::Scale(), 2);
}

TEST(TimeScale, AFreezeEndsInRealTimeAndLeavesAPauseInForce)
{
    const Ref<BattleTimeManager> clock = Object::Create("Clock")->Add<BattleTimeManager>();
    bool ended = false;
    clock->SetDefaultTimeScale(2);
    clock->SetDirectingSkill(0, 1, [&] { ended = true; });
    RunSeconds(0.8f);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_FALSE(ended);

    clock->SetTempTimeScale(0, &ended);
    RunSeconds(0.2f);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(clock->IsDirectingTime);
    EXPECT_EQ(Time::Scale(), 0);
}

TEST(TimeScale, LeavingTheBattleDuringAPauseOrAFreezeRestoresTheNormalPace)
{
    for (const bool isFreeze : {false, true})
    {
        const Ref<BattleTimeManager> clock = Object::Create("Clock")->Add<BattleTimeManager>();
        clock->SetDefaultTimeScale(2);
        if (isFreeze)
            clock->SetDirectingSkill(0, 1, {});
        else
            clock->SetTempTimeScale(0, &clock);
        RunFrames();
        clock->Owner().Destroy();
        RunFrames();
        EXPECT_EQ(Time::Scale(), 1) << (isFreeze ? "after a freeze" : "after a pause");
    }
}

TEST(TimeScale, ALaterBattleKeepsItsScaleWhenTheEarlierOneGoes)
{
    const Ref<BattleTimeManager> earlier = Object::Create("Earlier")->Add<BattleTimeManager>();
    earlier->SetTempTimeScale(0, &earlier);
    const Ref<BattleTimeManager> later = Object::Create("Later")->Add<BattleTimeManager>();
    later->SetDefaultTimeScale(2);
    earlier->Owner().Destroy();
    RunFrames();
    EXPECT_EQ(Time::Scale(), 2);
}

TEST(StageBound, ClampsOnTheGroundPlane)
{
    StageBound bound;
    bound.SetRectSize(15, 10);
    // Half of 15 is 7.5, and a point on the rectangle's edge counts as outside. The circle below
    // counts its edge as inside.
    EXPECT_FALSE(bound.IsInside({7.5f, 0, 0}));
    EXPECT_EQ(bound.ClampIntoStage({9, 3, -8}), Vec3(7.5f, 3, -5));

    bound.SetPosition({2, 9, 0});
    bound.SetRadius(4);
    EXPECT_TRUE(bound.IsInside({2, 5, 4}));
    EXPECT_EQ(bound.ClampIntoStage({10, 1, 0}), Vec3(6, 1, 0));
    // The centre gives no direction to push along, so it has to come back unchanged.
    EXPECT_EQ(bound.ClampIntoStage({2, 0, 0}), Vec3(2, 0, 0));
}
